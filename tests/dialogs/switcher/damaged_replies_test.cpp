// A damaged read-back reply against both programs' read-back, at the fixed pace and in 高速:
// no field of it reaches the image, and the box names its item.
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <QTest>

#include "core/reply_handler.h"
#include "dialogs/run_dialog.h"
#include "tcp_switcher.h"
#include "tests/support/damaged_replies.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::LoggedTcpSim;
using testing::TcpSwitcherSession;

// As QTest::qWaitFor, without its sleep between looks: a run paced by replies goes on from
// the event loop, and would crawl at the sleep's pace.
bool waitFor(const std::function<bool()>& done, int boundMs) {
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QTimer::singleShot(boundMs, &loop, &QEventLoop::quit);
    look.start(1);
    loop.exec();
    return done();
}

// Values no factory switcher holds, so that a field the damaged reply wrote would show.
void markFields(SettingsImage& image) {
    image.alarmDuration = 50;
    image.titleFineTop = 3;
    image.outputPatterns[6].fill(5);
    image.sequencePatterns[4].fill(42);
    image.titles[9].bytes = "\x82\xA0";
    image.titles[0].bytes = "\x82\xA2";
    image.titles[1].bytes = "\x82\xA4";
}

// Whether what the reply of damagedReplies()[form] held is still as marked.
bool untouched(int form, const SettingsImage& now, const SettingsImage& marked) {
    switch (form) {
        case 0:
            return now.sequencePatterns[4] == marked.sequencePatterns[4];
        case 1:
        case 4:
            return now.outputPatterns[6] == marked.outputPatterns[6];
        case 2:
            return now.alarmDuration == marked.alarmDuration;
        case 3:
            return now.titles[9].bytes == marked.titles[9].bytes;
        case 5:
            return now.titleFineTop == marked.titleFineTop;
        case 6:
            return now.titles[0].bytes == marked.titles[0].bytes &&
                   now.titles[1].bytes == marked.titles[1].bytes;
        default:  // the display read at the step before keeps what that step read: ON
            return now.alarmDuration == marked.alarmDuration && now.alarmDisplay == 1;
    }
}

class DamagedRepliesTest : public QObject {
    Q_OBJECT
  private slots:
    void aDamagedReplyWritesNoFieldAndNamesItsItem_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<bool>("fast");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("box");
        const QString damaged = QString::fromUtf8(kDamagedReplyText.data(),
                                                  static_cast<qsizetype>(kDamagedReplyText.size()));
        const QString items[] = {"シーケンス・パターン05", "メモリ・パターン06", "アラーム継続時間",
                                 "入力10", "メモリ・パターン06", "上段タイトルの表示位置微調整"};
        // The item of each form's step, which the box's step line names.
        const QString stepItems[] = {"シーケンス・パターン05", "メモリ・パターン06",
                                     "アラーム継続時間",      "入力10",
                                     "メモリ・パターン06",    "上段タイトルの表示位置微調整",
                                     "入力01",                "アラーム継続時間"};
        const auto forms = testing::damagedReplies();
        for (const bool net : {false, true}) {
            for (const bool fast : {false, true}) {
                for (std::size_t k = 0; k < forms.size(); ++k) {
                    const testing::DamagedReply& d = forms[k];
                    // Another item's reply is a good one: only a run that awaits one answer
                    // can tell it from the answer.
                    const bool anotherItem = k >= std::size(items);
                    if (anotherItem && !fast) continue;
                    // The fixed pace is slow: a number, a title and a source letter stand for it.
                    if (!fast && k != 2 && k != 3 && k != 4) continue;
                    const QString stepLine =
                        QString("ステップ %1（%2）で中断しました。").arg(d.line).arg(stepItems[k]);
                    const QString box =
                        anotherItem ? QString("受信した応答が送信したコマンドと合いません。\n") + stepLine
                        // 高速 tells the reply's own box with its step; the fixed pace holds
                        // it until the run stops, its step line naming the item.
                        : fast ? damaged + "\n" + items[k] + "\n" + stepLine
                               : damaged + "\n" + stepLine;
                    const QByteArray name = QByteArray(net ? "XRVNET " : "XRVSET ") +
                                            (fast ? "高速 " : "") + d.form.c_str();
                    QTest::newRow(name.constData())
                        << net << fast << static_cast<int>(k) << d.line
                        << QString::fromStdString(d.reply) << box;
                }
            }
        }
    }
    void aDamagedReplyWritesNoFieldAndNamesItsItem() {
        QFETCH(bool, net);
        QFETCH(bool, fast);
        QFETCH(int, form);
        QFETCH(int, line);
        QFETCH(QString, reply);
        QFETCH(QString, box);
        LoggedTcpSim sim({"--reply-at", QString("%1=%2").arg(line).arg(reply)});
        TcpSwitcherSession s(sim.port(),
                             testing::paced(net ? kXrvnetEdition : kXrvsetEdition, 10));
        QVERIFY(s.connected);
        markFields(s.image);
        const SettingsImage marked = s.image;
        ReadBackDialog dialog(s.env, nullptr);
        dialog.show();
        dialog.fastBox()->setChecked(fast);
        dialog.startButton()->click();
        QVERIFY(waitFor([&] { return !dialog.run().running(); }, 20000));
        QTest::qWait(50);
        QVERIFY(dialog.isVisible());
        QCOMPARE(s.notifier.texts(), std::vector<std::string>{box.toStdString()});
        QVERIFY(sim.received().size() <= line + 1);
        QVERIFY(untouched(form, s.image, marked));
    }
};

XRV_REGISTER_TEST(DamagedRepliesTest);

}  // namespace
}  // namespace xrv::gui

#include "damaged_replies_test.moc"
