#include "shell/run_program.h"

#include <QApplication>

#include "dialogs/gui_notifier.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "dialogs/program_options.h"
#include "dialogs/qt_text.h"
#include "dialogs/single_instance.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"

namespace xrv::shell {

int runProgram(int argc, char** argv, const ShellEdition& shell) {
    if (const auto status = gui::answerInformationOptions(argc, argv, shell.edition)) {
        return *status;
    }
    QApplication application(argc, argv);
    const QString name = gui::qtText(shell.applicationName);
    QApplication::setApplicationName(name);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(gui::qtText(shell.desktopFileName));
    if (const auto status = gui::refuseOtherArguments(QApplication::arguments(), shell.edition)) {
        return *status;
    }
    gui::installJapaneseLook(application);

    const std::unique_ptr<QLockFile> instance =
        gui::acquireInstance(gui::instanceLockPath(gui::qtText(shell.instanceName)));
    if (!instance) {
        gui::MessageBox(shell.alreadyRunningIcon, gui::qtText(shell.instanceCaption),
                        gui::qtText(shell.alreadyRunningText), QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }

    gui::GuiNotifier notifier(name);
    const QString settingsFile = settingsPath(shell);
    ShellApp app(shell, readSettings(shell, settingsFile), notifier, settingsFile);
    MainWindow window(app, gui::FilePicker::standard(shell.edition));
    installLinkDialogs(window, app);
    notifier.setMainWindow(&window);
    window.show();
    app.startLinks();
    return QApplication::exec();
}

}  // namespace xrv::shell
