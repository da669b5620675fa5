// What the status monitor costs on an XRV-C (64 x 16 squares): building the picture, a tick that
// moves one crosspoint (picture, comparison, repaint of what changed) and a full repaint.
//
// Usage: QT_QPA_PLATFORM=offscreen build/bench/status_view_bench
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "catalogue/status.h"
#include "dialogs/status_view.h"
#include "tests/support/recording.h"

namespace {

using namespace xrv;

class StatusViewBench : public QObject {
    Q_OBJECT
  public:
    StatusViewBench() : session_(image_, work_, kXrvsetEdition, notifier_, link_) {
        image_.model = 2;
        resetToDefaults(image_, work_, kXrvsetEdition, kFactoryPassword);
        work_.statusReplyLine = std::string(kStatusBlankLength, ' ');
    }

  private slots:
    void picture() {
        StatusMonitor monitor(session_);
        QBENCHMARK {
            monitor.picture();
        }
    }

    void tickMovingOneCrosspoint() {
        StatusMonitor monitor(session_);
        gui::StatusView view;
        view.showPicture(monitor.picture());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        int input = 0;
        QBENCHMARK {
            work_.outputStatus[7] = input = (input + 1) % 64;
            view.showPicture(monitor.picture());
            QApplication::processEvents();  // paints the region the new picture made dirty
        }
    }

    void fullRepaint() {
        StatusMonitor monitor(session_);
        gui::StatusView view;
        view.showPicture(monitor.picture());
        view.resize(view.minimumSize());
        QImage target(view.size(), QImage::Format_RGB32);
        QBENCHMARK {
            view.render(&target);
        }
    }

  private:
    SettingsImage image_;
    WorkingValues work_;
    testing::RecordingNotifier notifier_;
    testing::RecordingLink link_;
    Session session_;
};

}  // namespace

QTEST_MAIN(StatusViewBench)
#include "status_view_bench.moc"
