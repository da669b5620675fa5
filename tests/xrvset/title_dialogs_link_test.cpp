/*
 * Sets values in the title dialogs through their widgets and checks the exact line that reaches a
 * simulated switcher, the reply's box and, for titles, the way back into the image. SwitcherRig
 * joins the simulator to a frame with its link open, and its expectAnswered is called right after
 * a click to wait for the reply. The expected lines are written out in full, so a change in
 * channel order, padding or character codes shows up as a missing line. Other cases cover a title
 * that cannot be sent and a Set all cut short by an error.
 */
#include <QTest>

#include "core/send_path.h"
#include "core/title_codec.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/title_dialog.h"
#include "frame_fixture.h"
#include "logged_pty_sim.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#include "typing.h"

namespace xrv::xrvset {
namespace {

using testing::choose;
using testing::FrameFixture;
using testing::LoggedPtySim;

// Only COM1, entry 0, is pointed at the simulator.
shell::ProgramSettings onCom1(const QString& device) {
    shell::ProgramSettings profile;
    profile.comDevices[0] = device.toStdString();
    return profile;
}

// A line as the switcher's log shows it arriving.
QString logged(const std::string& line) {
    // The log writes CR and LF as visible escapes, so the real pair is replaced before searching:
    // CTAT01 with its line end becomes "< CTAT01\r\n" spelled out.
    QString shown = "< " + QString::fromStdString(line);
    return shown.replace("\r\n", "\\r\\n");
}

// 2121 is the JIS code of the full-width space, which fills a title up to its 14 characters. Each
// character takes four hex digits, so an empty title is 56 digits.
std::string spaceCodes(int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += "2121";
    return out;
}

// XRVSET's serial link to the virtual switcher on a pseudo-terminal, with its frame.
struct SwitcherRig {
    explicit SwitcherRig(const QStringList& simArguments = {})
        : sim(simArguments), frame(onCom1(sim.device())) {
        frame.app.startLinks();
    }

    // The line reached the switcher and its "GO" brought the completion box.
    void expectAnswered(const std::string& line) {
        // Taken after the click but still ahead of the reply, which is handled only once qWaitFor
        // lets events run. Counting up from here lets one rig check several lines in a row.
        const std::size_t before = frame.notifier.boxes.size();
        QVERIFY2(QTest::qWaitFor([&] { return frame.notifier.boxes.size() > before; }, 5000),
                 line.c_str());
        QCOMPARE(frame.notifier.boxes.back().style, boxes::kSerialCompletion);
        QCOMPARE(frame.notifier.boxes.back().text, std::string("Success"));
        QVERIFY2(sim.log().contains(logged(line)), qPrintable(sim.log()));
    }

    gui::DialogEnv& env() { return frame.frame.dialogEnv(); }
    SettingsImage& image() { return frame.app.image; }

    // The order of these two matters: the frame's profile needs the simulator's device name, and
    // on the way out the frame goes first, while the pseudo-terminal still exists.
    LoggedPtySim sim;
    FrameFixture frame;
};

// The title dialogs driven through their widgets, answered by the virtual switcher.
class TitleDialogsLinkTest : public QObject {
    Q_OBJECT
  private slots:
    void eachSetSendsItsLineAndTheCompletionBoxFollows() {
        SwitcherRig rig;
        gui::DialogEnv& env = rig.env();
        {
            gui::ChannelValueDialog dialog(env, ChannelValueKind::InputTitleDisplay, nullptr);
            dialog.show();
            // The "same" list sets all channels at once, so a single choice turns all 32 input
            // letters to F.
            choose(dialog.sameList(), 0);
            dialog.setButton()->click();
            rig.expectAnswered("CTI" + std::string(32, 'F') + "\r\n");
        }
        {
            gui::ChannelValueDialog dialog(env, ChannelValueKind::OutputTitleDisplay, nullptr);
            dialog.show();
            // Entry 15 is the sixteenth output, so its F comes last, after fifteen N that were
            // left at their default.
            choose(dialog.channelList(), 15);
            choose(dialog.valueList(), 0);
            dialog.setButton()->click();
            rig.expectAnswered("CTO" + std::string(15, 'N') + "F\r\n");
        }
        {
            gui::ChannelValueDialog dialog(env, ChannelValueKind::TitlePosition, nullptr);
            dialog.show();
            // The last of 32 inputs: 31 letters B for the untouched channels, then T for the top.
            choose(dialog.channelList(), 31);
            choose(dialog.valueList(), 0);  // ﾄｯﾌﾟ
            dialog.setButton()->click();
            rig.expectAnswered("CTPI" + std::string(31, 'B') + "T\r\n");
        }
        {
            gui::ChannelValueDialog dialog(env, ChannelValueKind::InputCalendarDisplay, nullptr);
            dialog.show();
            choose(dialog.channelList(), 0);
            choose(dialog.valueList(), 0);
            dialog.setButton()->click();
            rig.expectAnswered("TSIF" + std::string(31, 'N') + "\r\n");
        }
        {
            gui::ChannelValueDialog dialog(env, ChannelValueKind::OutputCalendarDisplay, nullptr);
            dialog.show();
            // Set without any choice still sends the full line, here the sixteen default values.
            dialog.setButton()->click();
            rig.expectAnswered("TSO" + std::string(16, 'N') + "\r\n");
        }
        {
            gui::FinePositionDialog dialog(env, nullptr);
            dialog.show();
            // The lists count from 0 and the line from 1, so entry 0 goes out as 01 and entry 15
            // as 16. Each Set button sends its own half only.
            choose(dialog.topList(), 0);
            choose(dialog.bottomList(), 15);
            dialog.topSetButton()->click();
            rig.expectAnswered("CTAT01\r\n");
            dialog.bottomSetButton()->click();
            rig.expectAnswered("CTAB16\r\n");
        }
    }

    // Kanji, hiragana, katakana, full-width letter and digit, and a typed space.
    void typedTitleGoesOutAsTheSwitcherExpectsAndReadsBackIdentical() {
        SwitcherRig rig;
        // Set before the dialog is built, so that it opens on entry 4, which is input 05 and goes
        // out as CT05.
        rig.frame.app.work.selections.input = 4;
        gui::TitleDialog dialog(rig.env(), nullptr);
        dialog.show();
        testing::commit(dialog.titleField(), QString::fromUtf8("漢ひカＡ１"));
        testing::type(dialog.titleField(), QString::fromUtf8(" 字"));
        const SjisString typed = rig.image().titles[4];
        // The image holds Shift JIS, two bytes a character. The space typed as half-width has
        // become the full-width 81 40, without which the title could not be sent.
        QCOMPARE(typed.bytes,
                 std::string("\x8A\xBF\x82\xD0\x83\x4A\x82\x60\x82\x50\x81\x40\x8E\x9A"));
        dialog.setButton()->click();
        // Seven characters in JIS codes, the typed space among them as 2121, then seven spaces of
        // padding: 7 + 7 = 14.
        rig.expectAnswered(
            "CT05"
            "3441"
            "2452"
            "252B"
            "2341"
            "2331"
            "2121"
            "3B7A" +
            spaceCodes(7) + "\r\n");

        // Another title is put in place first, so the match below can only come from the
        // switcher's reply. It also shows that the padding is taken off again on the way in.
        rig.image().titles[4].bytes = "\x82\xA0";
        sendLine(rig.frame.app.session, "RCT05\r\n");
        QVERIFY(QTest::qWaitFor([&] { return rig.image().titles[4] == typed; }, 5000));
        // Going to another channel and back makes the field load the title from the image anew.
        choose(dialog.channelList(), 0);
        choose(dialog.channelList(), 4);
        QCOMPARE(dialog.titleField()->text(), QString::fromUtf8("漢ひカＡ１　字"));
    }

    void halfWidthTitleShowsTheCodecsMessageAndNothingIsSent() {
        SwitcherRig rig;
        gui::TitleDialog dialog(rig.env(), nullptr);
        dialog.show();
        // The half-width A has no place in a title line. The image keeps it as typed, and it is
        // refused only at Set.
        testing::commit(dialog.titleField(), QString::fromUtf8("漢A"));
        dialog.setButton()->click();
        QCOMPARE(rig.frame.notifier.texts(),
                 std::vector<std::string>{std::string(kTitleRefusedText)});
        QCOMPARE(rig.frame.notifier.boxes[0].style, boxes::kWarning);
        QCOMPARE(rig.image().titles[0].bytes, std::string("\x8A\xBF"
                                                          "A"));  // as typed

        // The next title that can be sent is the first line the switcher sees.
        dialog.titleField()->backspace();
        // With the A removed, one character is left, so thirteen spaces follow its code.
        dialog.setButton()->click();
        rig.expectAnswered("CT013441" + spaceCodes(13) + "\r\n");
        // A single CT line in the whole log proves that the refused Set sent nothing.
        QCOMPARE(rig.sim.log().count("< CT"), 1);
    }

    void setAllStopsAtTheTickAfterAnErrorReply() {
        // Set all sends one title a line from CT01, so the fourth line is CT04 and CT05 must never
        // go out.
        SwitcherRig rig({"--error-at", "4=E3"});
        gui::TitleDialog dialog(rig.env(), nullptr);
        dialog.show();
        dialog.setAllButton()->click();
        QVERIFY(dialog.runActive());
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 10000));
        QCOMPARE(dialog.progressField()->text(), QStringLiteral("4"));
        QCOMPARE(rig.frame.notifier.texts(),
                 std::vector<std::string>{"Command Error\nステップ 4（入力04）で中断しました。"});
        const QString log = rig.sim.log();
        QVERIFY(log.contains(logged("CT03" + spaceCodes(14) + "\r\n")));
        QVERIFY(log.contains("< CT04"));
        QVERIFY(!log.contains("< CT05"));
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
    }
};

XRV_REGISTER_TEST(TitleDialogsLinkTest);

}  // namespace
}  // namespace xrv::xrvset

#include "title_dialogs_link_test.moc"
