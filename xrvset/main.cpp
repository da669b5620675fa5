#include <QApplication>

#include "dialogs/gui_notifier.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "xrvset/main_frame.h"
#include "xrvset/single_instance.h"
#include "xrvset/xrvset_app.h"

int main(int argc, char** argv) {
    using namespace xrv::xrvset;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XRVSET"));
    xrv::gui::installJapaneseLook(application);

    const std::unique_ptr<QLockFile> instance = acquireInstance(instanceLockPath());
    if (!instance) {
        xrv::gui::MessageBox(QMessageBox::Information, QStringLiteral("XRVSET"),
                             QString::fromUtf8(kAlreadyRunningText), QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }

    xrv::gui::GuiNotifier notifier(QStringLiteral("XRVSET"));
    XrvsetApp app(readProfile(profilePath()), notifier);
    MainFrame frame(app.session, app.profile, &app.serialControl, FilePicker::standard());
    frame.setLinkDialogs(app.linkDialogEnv());
    notifier.setMainWindow(&frame);
    frame.show();
    app.startLinks();
    return QApplication::exec();
}
