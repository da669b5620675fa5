#pragma once

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/support/close_next_dialog.h"
#include "tests/support/recording.h"
#include "xrvset/main_frame.h"
#include "xrvset/xrvset_app.h"

namespace xrv::testing {

// XRVSET's frame over a recorded notifier, with file dialogs that answer from a field.
struct FrameFixture {
    explicit FrameFixture(xrvset::Profile profile = {})
        : app(std::move(profile), notifier, profileDir.filePath(QStringLiteral("xrvset.ini"))),
          frame(app.session, app.profile, &app.serialControl, picker()) {
        frame.setLinkDialogs(app.linkDialogEnv());
    }

    gui::FilePicker picker() {
        return {[this](QWidget*) {
                    ++opens;
                    return openPath;
                },
                [this](QWidget*) {
                    ++saves;
                    return savePath;
                }};
    }

    QTemporaryDir profileDir;
    RecordingNotifier notifier;
    QString openPath;
    QString savePath;
    int opens = 0;
    int saves = 0;
    xrvset::XrvsetApp app;
    xrvset::MainFrame frame;
};

}  // namespace xrv::testing
