#pragma once

#include <QTcpServer>
#include <QTemporaryDir>

#include "tests/support/recording.h"
#include "shell/main_window.h"
#include "xrvnet/ini.h"
#include "xrvnet/xrvnet_shell.h"

namespace xrv::testing {

// A port free at the moment of asking, for a server of the test's own.
inline quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// XRVNET's window over a recorded notifier, with file dialogs that answer from a field.
struct WindowFixture {
    explicit WindowFixture(shell::ProgramSettings ini = {})
        : app(xrvnet::kXrvnetShell, std::move(ini), notifier, iniDir.filePath(QStringLiteral("xrvnet.ini"))),
          window(app, picker()) {}

    gui::FilePicker picker() {
        return {[this](QWidget*, const std::string& current) {
                    ++opens;
                    offered = current;
                    return openPath;
                },
                [this](QWidget*, const std::string& current) {
                    ++saves;
                    offered = current;
                    return savePath;
                }};
    }

    QTemporaryDir iniDir;
    RecordingNotifier notifier;
    QString openPath;
    QString savePath;
    int opens = 0;
    int saves = 0;
    std::string offered;  // the current file path the last file dialog was given
    shell::ShellApp app;
    shell::MainWindow window;
};

}  // namespace xrv::testing
