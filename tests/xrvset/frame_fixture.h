#pragma once

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/support/close_next_dialog.h"
#include "tests/support/recording.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"
#include "xrvset/xrvset_shell.h"

namespace xrv::testing {

// XRVSET's frame over a recorded notifier, with file dialogs that answer from a field.
struct FrameFixture {
    explicit FrameFixture(shell::ProgramSettings settings = {})
        : app(xrvset::kXrvsetShell, std::move(settings), notifier,
              profileDir.filePath(QStringLiteral("xrvset.ini"))),
          frame(app, picker()) {
        shell::installLinkDialogs(frame, app);
    }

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

    QTemporaryDir profileDir;
    RecordingNotifier notifier;
    QString openPath;
    QString savePath;
    int opens = 0;
    int saves = 0;
    std::string offered;  // the current file path the last file dialog was given
    shell::ShellApp app;
    shell::MainWindow frame;
};

}  // namespace xrv::testing
