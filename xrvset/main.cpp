#include <QApplication>
#include <QMessageBox>

#include "dialogs/gui_notifier.h"
#include "xrvset/main_frame.h"
#include "xrvset/single_instance.h"
#include "xrvset/xrvset_app.h"

int main(int argc, char** argv) {
    using namespace xrv::xrvset;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XRVSET"));

    const std::unique_ptr<QLockFile> instance = acquireInstance(instanceLockPath());
    if (!instance) {
        QMessageBox::information(nullptr, QStringLiteral("XRVSET"),
                                 QString::fromUtf8(kAlreadyRunningText));
        return 1;
    }

    xrv::gui::GuiNotifier notifier(QStringLiteral("XRVSET"));
    XrvsetApp app(readProfile(profilePath()), notifier);
    MainFrame frame(app.session, app.profile, &app.serialControl, FilePicker::standard());
    notifier.setMainWindow(&frame);
    frame.show();
    app.startLinks();
    return QApplication::exec();
}
