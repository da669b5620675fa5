// What the runs and the status monitor do when the switcher goes away, and with their own
// warnings and the answers to their last commands.
#include <gtest/gtest.h>

#include "catalogue/pattern_forms.h"
#include "catalogue/runs.h"
#include "catalogue/patterns.h"
#include "catalogue/status.h"
#include "catalogue/wire.h"
#include "core/send_path.h"
#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// The reply watchdog's timer, fired as often as `ticks` of it take.
void watchdogTicks(Session& session, int ticks) {
    for (int k = 0; k < ticks; ++k) replyWatchdogTick(session);
}

// A serial switcher that answers every command up to `answered` and then nothing.
TEST(RunFailure, AnUnansweredSerialRunStopsOnceAtTheFirstUnansweredStep) {
    Program p;
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    for (int step = 1; step <= 26; ++step) {
        run.tick();
        p.reply("GO\r\n");
    }
    // Steps 27.. go unanswered; the watchdog (500 ms) fires while the run (300 ms) goes on.
    for (int k = 0; k < 12 && run.running(); ++k) {
        run.tick();
        watchdogTicks(p.session, 1);
    }
    const std::size_t sent = p.link.serial.size();
    run.tick();
    EXPECT_FALSE(run.running());
    ASSERT_EQ(p.notifier.texts(), std::vector<std::string>{"No Connect\nステップ 27（シーケンス・パターン27）で中断しました。"});
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kError);
    EXPECT_TRUE(run.progress().closeEnabled);
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_EQ(p.work.setAllCounter, 0);
    // Nothing more comes from the run, and later signs are the link's own again.
    for (int k = 0; k < 20; ++k) run.tick();
    EXPECT_EQ(p.link.serial.size(), sent);
    EXPECT_FALSE(p.session.holdLinkFailures);
}

TEST(RunFailure, XrvnetStopsAtTheStepWhoseAnswerDidNotCome) {
    struct Case {
        AnswerWait::Result result;
        const char* text;
    };
    for (const Case c : {Case{AnswerWait::Result::TimedOut, "Answer が､きません"},
                         Case{AnswerWait::Result::PeerGone, "Socket 切断"}}) {
        Program p(kXrvnetEdition);
        p.work.interfaceKind = kInterfaceTcp;
        p.work.tcpConnected = 1;
        for (int k = 0; k < 14; ++k) p.link.answers.push_back({AnswerWait::Result::Received, "GO\r\n"});
        p.link.answers.push_back({c.result, {}});
        AllItemsRun run(p.session);
        ASSERT_TRUE(run.start());
        for (int k = 0; k < 15; ++k) run.tick();
        EXPECT_FALSE(run.running());
        EXPECT_EQ(p.notifier.texts(),
                  std::vector<std::string>{std::string(c.text) + "\nステップ 15（シーケンス・パターン15）で中断しました。"});
        EXPECT_EQ(p.notifier.boxes[0].style, boxes::kNetWarning);
        EXPECT_EQ(run.progress().position, 15);
        EXPECT_FALSE(run.progress().closeDialog);
        for (int k = 0; k < 5; ++k) run.tick();
        EXPECT_EQ(p.link.tcp.size(), 15u);
    }
}

TEST(RunFailure, ADestinationGoneBetweenStepsStopsAtTheNextStep) {
    Program p(kXrvnetEdition);
    p.work.interfaceKind = kInterfaceTcp;
    p.work.tcpConnected = 1;
    for (int k = 0; k < 5; ++k) p.link.answers.push_back({AnswerWait::Result::Received, "GO\r\n"});
    OutputPatternForm dialog(p.session);
    ASSERT_TRUE(dialog.setAll());
    for (int k = 0; k < 5; ++k) dialog.run().tick();
    p.work.tcpConnected = 0;  // the destination peer closed
    for (int k = 0; k < 10; ++k) dialog.run().tick();
    EXPECT_FALSE(dialog.run().running());
    EXPECT_EQ(p.notifier.texts(),
              std::vector<std::string>{"Socket が接続されていません\nステップ 6（メモリ・パターン06）で中断しました。"});
    EXPECT_TRUE(dialog.canClose());
}

// The switcher answered the last steps' commands after the run ended: no completion box,
// while a single Set afterwards still gets its own.
TEST(RunCompletion, TheLastStepsAnswerRaisesNoBox) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        p.work.interfaceKind = kInterfaceSerial;
        p.answerRunLines();
        OutputPatternForm dialog(p.session);
        ASSERT_TRUE(dialog.setAll());
        while (dialog.run().running()) dialog.run().tick();
        p.link.afterWrite = {};
        p.reply("GO\r\n");  // one more, after the run
        EXPECT_TRUE(p.notifier.boxes.empty());
        sendLine(p.session, "OP01\r\n");
        p.reply("GO\r\n");
        EXPECT_EQ(p.notifier.boxes.size(), 1u);
    }
}

// A run that has sent its last step waits for the answers still due before it closes, so a
// switcher that went away during the last steps is told as a failure, not as a finished run.
TEST(RunCompletion, AnUnansweredLastStepIsAFailureNotAFinish) {
    Program p;
    p.session.replyWatchdogRuns = true;
    ReadBackRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.nextStep() <= run.stepCount()) {
        run.tick();
        if (run.nextStep() <= run.stepCount()) p.work.replyPending = 0;  // answered
    }
    for (int k = 0; k < 4; ++k) {
        run.tick();
        EXPECT_TRUE(run.running());
        watchdogTicks(p.session, 2);
    }
    run.tick();
    EXPECT_FALSE(run.running());
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_EQ(p.notifier.texts(),
              std::vector<std::string>{"No Connect\nステップ 182（入力32）で中断しました。"});
}

// One answer lost in the middle of a fixed-pace run: later answers clear the watchdog, so only
// the count tells. A "GO" could answer any command, so the send-all cannot say which one.
TEST(RunAccount, AFixedPaceRunWithAnAnswerMissingStaysOpenWithTheCount) {
    Program p;
    for (auto& pattern : p.image.sequencePatterns) pattern.fill(3);  // nothing refused
    p.link.afterWrite = [&p] {
        if (p.link.serial.size() != 5) p.reply("GO\r\n");
    };
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.running()) run.tick();
    EXPECT_EQ(p.link.serial.size(), 180u);
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_TRUE(run.progress().closeEnabled);
    EXPECT_EQ(p.notifier.texts(), std::vector<std::string>{"応答のないコマンドがありました（1件）。"});
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kError);
}

// A read-back reply names its item, so the first request left without its own reply is known.
TEST(RunAccount, AReadBackWithARequestUnansweredNamesItsStep) {
    Program p(kXrvnetEdition);
    AnsweringSwitcher unit(0);
    p.link.afterWrite = [&] {
        const std::string& line = p.link.serial.back();
        if (line != "RSP05\r\n") p.reply(unit.answer(line));
    };
    ReadBackRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.running()) run.tick();
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_EQ(p.notifier.texts(),
              std::vector<std::string>{"応答のないコマンドがありました（1件）。\n"
                                       "最初はステップ 5（シーケンス・パターン05）です。"});
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kNetError);
}

// A state reply does not stop a fixed-pace run; the run lists such steps at its end and does
// not close as if finished.
TEST(RunAccount, StepsAnsweredWithAStateReplyAreListedAtTheEnd) {
    Program p;
    for (auto& pattern : p.image.sequencePatterns) pattern.fill(3);
    p.link.afterWrite = [&p] {
        const std::size_t n = p.link.serial.size();
        p.reply(n == 3 ? "MENU\r\n" : n == 70 ? "GN\r\n" : "GO\r\n");
    };
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.running()) run.tick();
    EXPECT_EQ(p.link.serial.size(), 180u);
    EXPECT_FALSE(run.progress().closeDialog);
    const std::vector<std::string> texts = p.notifier.texts();
    ASSERT_EQ(texts.size(), 3u);  // the two replies' own boxes, then the list
    EXPECT_EQ(texts[2], std::string(kNotCarriedOutText) +
                            "\nステップ 3（シーケンス・パターン03）: MENU"
                            "\nステップ 70（メモリ・パターン06）: GN");
}

// Three all-skip patterns and two refused titles: one pause for each kind, the rest in one
// box at the end.
TEST(RunWarnings, OnlyTheFirstOfEachKindPausesTheRestAreListedAtTheEnd) {
    Program p;
    p.answerRunLines();
    for (int pattern : {4, 6, 9}) p.image.sequencePatterns[pattern].fill(0);
    p.image.titles[5].bytes = "\xB1";
    p.image.titles[7].bytes = "\xB2";
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.running()) {
        run.tick();
        p.work.replyPending = 0;
    }
    ASSERT_EQ(p.notifier.boxes.size(), 3u);
    EXPECT_TRUE(p.notifier.boxes[0].shownAtOnce);
    EXPECT_EQ(p.notifier.boxes[0].text, std::string(kAllSkipText) + "\nシーケンス・パターン05");
    EXPECT_TRUE(p.notifier.boxes[1].shownAtOnce);
    EXPECT_EQ(p.notifier.boxes[1].text, std::string(kTitleRefusedText) + "\n入力06");
    EXPECT_FALSE(p.notifier.boxes[2].shownAtOnce);
    // Nothing was sent for them, so the run is not finished: one list of them all at the end.
    EXPECT_EQ(p.notifier.boxes[2].text,
              std::string(kNotCarriedOutText) + "\n\n" + std::string(kAllSkipText) +
                  "\nシーケンス・パターン05、シーケンス・パターン07、シーケンス・パターン10\n\n" +
                  std::string(kTitleRefusedText) + "\n入力06、入力08");
    EXPECT_EQ(p.link.serial.size(), 180u - 5u);
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_EQ(run.progress().stepText, "180");
}

// A run that fails after refusals lists those it did not show, with its failure.
TEST(RunWarnings, ARunThatStopsListsTheRefusalsNotYetShown) {
    Program p;
    for (int pattern : {4, 6}) p.image.sequencePatterns[pattern].fill(0);
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    while (run.nextStep() <= 10) {
        run.tick();
        p.reply("GO\r\n");
    }
    p.reply("E3\r\n");
    run.tick();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(p.notifier.texts(),
              (std::vector<std::string>{std::string(kAllSkipText) + "\nシーケンス・パターン05",
                                        "Command Error\nステップ 10（シーケンス・パターン10）で中断しました。",
                                        std::string(kMoreRefusalsText) + "\n\n" +
                                            std::string(kAllSkipText) + "\nシーケンス・パターン07"}));
}

TEST(RunWarnings, OutOfRangeRefusalsAreOneKindWhateverTheirItem) {
    Program p;
    p.answerRunLines();
    p.image.outputPatterns[3][0] = 99;
    p.image.outputPatterns[8][2] = 99;
    OutputPatternForm dialog(p.session);
    ASSERT_TRUE(dialog.setAll());
    while (dialog.run().running()) {
        dialog.run().tick();
        p.work.replyPending = 0;
    }
    ASSERT_EQ(p.notifier.boxes.size(), 2u);
    EXPECT_TRUE(p.notifier.boxes[0].shownAtOnce);
    EXPECT_NE(p.notifier.boxes[0].text.find("メモリ・パターン03 出力01"), std::string::npos);
    EXPECT_EQ(p.notifier.boxes[1].text, std::string(kNotCarriedOutText) + "\n\n" +
                                            std::string(kOutOfRangeKind) +
                                            "\nメモリ・パターン03、メモリ・パターン08");
}

TEST(StatusMonitorFailure, TheGoneDestinationStopsThePollWithOneBox) {
    Program p(kXrvnetEdition);
    p.work.interfaceKind = kInterfaceTcp;
    p.work.tcpConnected = 1;
    p.link.answers.push_back({AnswerWait::Result::Received, "OS" + repeat("I01", 16) + "\r\n"});
    p.link.answers.push_back({AnswerWait::Result::PeerGone, {}});
    StatusMonitor monitor(p.session);
    ASSERT_TRUE(monitor.open());
    monitor.tick();
    monitor.tick();
    EXPECT_FALSE(monitor.polling());
    p.work.tcpConnected = 0;
    for (int k = 0; k < 5; ++k) monitor.tick();
    EXPECT_EQ(p.notifier.texts(), std::vector<std::string>{"Socket 切断"});
    EXPECT_EQ(p.link.tcp.size(), 2u);
    monitor.close();
    EXPECT_FALSE(p.session.holdLinkFailures);
}

// Warnings and failures name a step's item as the dialogs do, in both bulk runs.
TEST(RunItems, EachStepIsNamedByItsItem) {
    Program p;
    AllItemsRun send(p.session);
    ReadBackRun read(p.session);
    const std::pair<int, const char*> sendSteps[] = {
        {1, "シーケンス・パターン01"}, {65, "メモリ・パターン01"}, {129, "入力タイトル表示"},
        {145, "パスワード"},          {148, "上段タイトルの表示位置微調整"}, {149, "入力01"},
        {180, "入力32"}};
    for (const auto& [step, item] : sendSteps) EXPECT_EQ(send.itemName(step).japanese(), item) << step;
    const std::pair<int, const char*> readSteps[] = {
        {64, "シーケンス・パターン64"}, {149, "入出力の状態"}, {150, "メモリ・パターン"},
        {151, "入力01"}};
    for (const auto& [step, item] : readSteps) EXPECT_EQ(read.itemName(step).japanese(), item) << step;
}

}  // namespace
}  // namespace xrv::testing
