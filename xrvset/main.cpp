#include <QApplication>

#include "dialogs/gui_notifier.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "dialogs/program_options.h"
#include "dialogs/single_instance.h"
#include "xrvset/main_frame.h"
#include "xrvset/xrvset_app.h"

int main(int argc, char** argv) {
    using namespace xrv::xrvset;
    if (const auto status = xrv::gui::answerInformationOptions(argc, argv, xrv::kXrvsetEdition)) {
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XRVSET"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.xrv.xrvset"));
    if (const auto status =
            xrv::gui::refuseOtherArguments(QApplication::arguments(), xrv::kXrvsetEdition)) {
        return *status;
    }
    xrv::gui::installJapaneseLook(application);

    const std::unique_ptr<QLockFile> instance =
        xrv::gui::acquireInstance(xrv::gui::instanceLockPath(QString::fromLatin1(kInstanceName)));
    if (!instance) {
        xrv::gui::MessageBox(QMessageBox::Information, QStringLiteral("XRVSET"),
                             QString::fromUtf8(kAlreadyRunningText), QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }

    xrv::gui::GuiNotifier notifier(QStringLiteral("XRVSET"));
    XrvsetApp app(readProfile(profilePath()), notifier);
    MainFrame frame(app.session, app.profile, &app.serialControl,
                    xrv::gui::FilePicker::standard(app.session.edition));
    frame.setLinkDialogs(app.linkDialogEnv());
    notifier.setMainWindow(&frame);
    frame.show();
    app.startLinks();
    return QApplication::exec();
}
