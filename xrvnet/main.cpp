#include <QApplication>

#include "dialogs/gui_notifier.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "dialogs/program_options.h"
#include "dialogs/single_instance.h"
#include "xrvnet/link_dialog_hooks.h"
#include "xrvnet/main_window.h"
#include "xrvnet/xrvnet_app.h"

int main(int argc, char** argv) {
    using namespace xrv::xrvnet;
    if (const auto status = xrv::gui::answerInformationOptions(argc, argv, xrv::kXrvnetEdition)) {
        return *status;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("XRVNET"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.xrv.xrvnet"));
    if (const auto status =
            xrv::gui::refuseOtherArguments(QApplication::arguments(), xrv::kXrvnetEdition)) {
        return *status;
    }
    xrv::gui::installJapaneseLook(application);

    const std::unique_ptr<QLockFile> instance =
        xrv::gui::acquireInstance(xrv::gui::instanceLockPath(QString::fromLatin1(kInstanceName)));
    if (!instance) {
        xrv::gui::MessageBox(QMessageBox::NoIcon, QString::fromLatin1(kInstanceCaption),
                             QString::fromUtf8(kAlreadyRunningText), QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }

    xrv::gui::GuiNotifier notifier(QStringLiteral("XRVNET"));
    XrvnetApp app(readIni(iniPath()), notifier);
    MainWindow window(app, xrv::gui::FilePicker::standard(app.session.edition));
    installLinkDialogs(window, app);
    notifier.setMainWindow(&window);
    window.show();
    app.startLinks();
    return QApplication::exec();
}
