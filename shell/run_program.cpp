#include "shell/run_program.h"

#include <QApplication>

#include "dialogs/gui_notifier.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "dialogs/program_options.h"
#include "dialogs/qt_text.h"
#include "dialogs/title_text.h"
#include "platform/program_arguments.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"

namespace xrv::shell {

std::unique_ptr<gui::InstanceLock> holdInstance(const ShellEdition& shell,
                                                const QString& lockPath) {
    std::unique_ptr<gui::InstanceLock> instance = gui::acquireInstance(lockPath);
    if (!instance) {
        const std::string_view program = shell.edition.programName;
        gui::MessageBox(shell.alreadyRunningIcon, gui::editionText(program, shell.instanceCaption),
                        gui::editionText(program, shell.alreadyRunningText), QMessageBox::Ok,
                        nullptr)
            .exec();
    }
    return instance;
}

int runProgram(int argc, char** argv, const ShellEdition& shell) {
    gui::ProgramOptions options;
    std::vector<std::string> arguments = platform::programArguments(argc, argv);
    std::vector<char*> qtArguments;
    if (const auto status =
            gui::readProgramOptions(arguments, shell.edition, options, qtArguments)) {
        return *status;
    }
    int qtArgumentCount = static_cast<int>(qtArguments.size()) - 1;
    QApplication application(qtArgumentCount, qtArguments.data());
    const QString name = gui::qtText(shell.applicationName);
    QApplication::setApplicationName(name);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(gui::qtText(shell.desktopFileName));
    const QString settingsFile = settingsPath(shell);
    ProgramSettings settings = readSettings(shell, settingsFile);
    gui::installJapaneseLook(application, options.language.value_or(settings.language));
    if (!gui::haveTitleConverter()) {
        gui::MessageBox(QMessageBox::Critical, name, gui::qtText(gui::kNoTitleConverterText),
                        QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }

    const std::unique_ptr<gui::InstanceLock> instance =
        holdInstance(shell, gui::instanceLockPath(gui::qtText(shell.instanceName)));
    if (!instance) return 1;

    gui::GuiNotifier notifier(name);
    ShellApp app(shell, std::move(settings), notifier, settingsFile);
    QString logError;
    if (!options.logFile.isEmpty() && !app.traffic.openFile(options.logFile, logError)) {
        gui::MessageBox(QMessageBox::Critical, name,
                        QCoreApplication::translate("TrafficLog", "ログファイルに書き込めません。\n%1\n%2")
                            .arg(options.logFile, logError),
                        QMessageBox::Ok, nullptr)
            .exec();
        return 1;
    }
    MainWindow window(app, gui::FilePicker::standard(shell.edition));
    installLinkDialogs(window, app);
    notifier.setMainWindow(&window);
    window.show();
    app.startLinks();
    if (!options.settingsFile.isEmpty()) window.openFile(options.settingsFile);
    return QApplication::exec();
}

}  // namespace xrv::shell
