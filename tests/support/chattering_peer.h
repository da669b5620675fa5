#pragma once

#include <QTemporaryDir>
#include <chrono>
#include <string>
#include <vector>

#include "dialogs/gui_notifier.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"
#include "tests/support/scripted_peer.h"

namespace xrv::testing {

// A peer that sends "GO" and "E3" every 10 ms for `rounds` rounds.
inline std::vector<ScriptedPeer::Step> chatter(int rounds) {
    std::vector<ScriptedPeer::Step> script;
    for (int k = 0; k < rounds; ++k) {
        script.push_back(ScriptedPeer::send("GO\r\nE3\r\n"));
        script.push_back(ScriptedPeer::pause(10));
    }
    return script;
}

// A window program with its real message boxes, whose clock the test moves, and its link
// dialogs.
struct BoxedProgram {
    BoxedProgram(const shell::ShellEdition& shell, const char* name, const char* settingsFile)
        : notifier(name), app(shell, {}, notifier, dir.filePath(settingsFile)), window(app, {}) {
        notifier.setClock([this] { return now; });
        notifier.setMainWindow(&window);
        shell::installLinkDialogs(window, app);
    }

    QTemporaryDir dir;
    std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
    gui::GuiNotifier notifier;
    shell::ShellApp app;
    shell::MainWindow window;
};

}  // namespace xrv::testing
