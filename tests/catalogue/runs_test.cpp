/*
 * Drives the bulk runs and the status monitor by hand, tick by tick, and checks the lines sent,
 * the boxes raised and the progress left behind. A tick stands for one firing of the timer and
 * sends one step's line or none; replies are fed in between, so an error reply takes effect at the
 * next tick. The runs and the tests meet in the session's working values, where setAllCounter is
 * back at 0 once a run has ended. Patterns, titles and sent lines are indexed from 0 but steps and
 * items count from 1, so sent[0] is step 1.
 */
#include "catalogue/runs.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/pattern_forms.h"
#include "catalogue/patterns.h"
#include "catalogue/status.h"
#include "catalogue/title_forms.h"
#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// Runs every tick until the run stops; returns the number of ticks.
int runToEnd(TimedRun& run) {
    int ticks = 0;
    // The longest run here has 214 steps, so 1000 ticks is ample, and a run that does not stop
    // cannot hang the test program.
    while (run.running() && ticks < 1000) {
        run.tick();
        ++ticks;
    }
    return ticks;
}

TEST(AllItemsRun, SendsEveryItemInStepOrder) {
    // 64 sequence patterns, 64 output patterns and 20 single commands make 148 steps, and each
    // input title adds one. With 32, 48 and 64 inputs that gives 180, 196 and 212.
    const int steps[] = {180, 196, 212};
    for (int model = 0; model < 3; ++model) {
        SCOPED_TRACE(model);
        Program p(kXrvsetEdition, model);
        p.answerRunLines();
        AllItemsRun run(p.session);
        EXPECT_EQ(run.intervalMs(), 300);
        ASSERT_TRUE(run.start());
        EXPECT_FALSE(run.progress().closeEnabled);
        // The send-all ends within the tick of its last step when no answer is still due, so ticks
        // equal steps. The read-back below needs one tick more.
        EXPECT_EQ(runToEnd(run), steps[model]);
        const auto& sent = p.link.serial;
        ASSERT_EQ(sent.size(), static_cast<std::size_t>(steps[model]));
        EXPECT_EQ(sent[0].substr(0, 4), "SP01");
        EXPECT_EQ(sent[63].substr(0, 4), "SP64");
        EXPECT_EQ(sent[64].substr(0, 4), "OP01");
        EXPECT_EQ(sent[127].substr(0, 4), "OP64");
        EXPECT_EQ(sent[128].substr(0, 4), "CTIN");
        // Index 147 is step 148, the last of the 20 single commands, and the next line starts the
        // titles. Adding or removing a single command moves this border and the step totals with
        // it.
        EXPECT_EQ(sent[147], "CTAT08\r\n");
        EXPECT_EQ(sent[148].substr(0, 4), "CT01");
        EXPECT_EQ(sent.back().substr(0, 4), "CT" + twoDigits(inputCount(p.image)));
        // A finished run asks for its dialog to be closed and clears the step text and position. A
        // run that was stopped by an error keeps both, so that the user can see where it ended.
        EXPECT_TRUE(run.progress().closeDialog);
        EXPECT_TRUE(run.progress().closeEnabled);
        EXPECT_EQ(run.progress().stepText, "");
        EXPECT_EQ(run.progress().position, 0);
        EXPECT_EQ(p.work.setAllCounter, 0);
        EXPECT_TRUE(p.notifier.boxes.empty());
    }
}

TEST(AllItemsRun, TheSingleStepsSendWhatTheirOwnSetButtonsSend) {
    Program p;
    // The lines that the default settings give, in step order: entry k belongs to step 129 + k,
    // from CTI at 129 to CTAT at 148. The order matters as much as the text, because the steps are
    // found by position.
    const std::vector<std::string> expected = {"CTI" + repeat("N", 32) + "\r\n",
                                               "CTO" + repeat("N", 16) + "\r\n",
                                               "CTPI" + repeat("B", 32) + "\r\n",
                                               "TSDR1\r\n",
                                               "TSDSN\r\n",
                                               "TSI" + repeat("N", 32) + "\r\n",
                                               "TSO" + repeat("N", 16) + "\r\n",
                                               "ABOON\r\n",
                                               "ADON\r\n",
                                               "ADT10\r\n",
                                               "AIPM\r\n",
                                               "ARON\r\n",
                                               "AIN" + numbers(1, 32) + "\r\n",
                                               "AOM" + repeat("NFFF", 32) + "\r\n",
                                               "AOS" + repeat("NFFFFF", 32) + "\r\n",
                                               "PMOF\r\n",
                                               "PN730526\r\n",
                                               "POOF\r\n",
                                               "CTAB08\r\n",
                                               "CTAT08\r\n"};
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(allItemsCommand(p.image, kXrvsetEdition, 129 + k).line, expected[k]) << k;
    }
}

TEST(AllItemsRun, ProgressCountsStepsOutOfN) {
    Program p(kXrvnetEdition, 1);
    AllItemsRun run(p.session);
    EXPECT_EQ(run.intervalMs(), 500);
    EXPECT_EQ(run.progress().range, 196);
    run.start();
    // 148 steps come before the titles, so the 149th tick sends CT01. lastStep is then the step
    // just sent and nextStep the one the next tick will take.
    for (int k = 0; k < 149; ++k) run.tick();
    EXPECT_EQ(run.progress().stepText, "149");
    EXPECT_EQ(run.progress().position, 149);
    EXPECT_EQ(run.lastStep(), 149);
    EXPECT_EQ(run.lastLine()->substr(0, 4), "CT01");
    EXPECT_EQ(run.nextStep(), 150);
}

TEST(AllItemsRun, AnErrorReplyStopsTheRunAtTheNextTick) {
    Program p;
    AllItemsRun run(p.session);
    run.start();
    // Answers steps 1 to 69, so that the error below falls on step 70. That is the sixth output
    // pattern, 64 + 6, which is why the box names メモリ・パターン06.
    for (int k = 1; k < 70; ++k) {
        run.tick();
        p.reply("GO\r\n");
    }
    run.tick();
    // Empties the list so that the checks below see only what the error reply and the stop raise.
    p.notifier.boxes.clear();
    p.reply("E3\r\n");
    EXPECT_TRUE(p.notifier.boxes.empty());  // until the run stops, which names the step
    run.tick();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(p.link.serial.size(), 70u);
    // The stop uses up the error flag. If it stayed set, the start further down would end at its
    // first tick instead of sending SP01.
    EXPECT_EQ(p.work.replyErrorFlag, 0);
    EXPECT_EQ(p.work.setAllCounter, 0);
    EXPECT_EQ(run.progress().stepText, "70");
    EXPECT_EQ(run.progress().position, 70);
    EXPECT_TRUE(run.progress().closeEnabled);
    EXPECT_FALSE(run.progress().closeDialog);
    EXPECT_EQ(p.notifier.texts(), std::vector<std::string>{
                                      "Command Error\nステップ 70（メモリ・パターン06）で中断しました。"});
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kReplyError);
    // A timer firing that comes after the stop must send nothing.
    run.tick();
    EXPECT_EQ(p.link.serial.size(), 70u);
    // A later start begins at step 1 again.
    ASSERT_TRUE(run.start());
    run.tick();
    EXPECT_EQ(p.link.serial.back().substr(0, 4), "SP01");
}

// An error reply that came before the run is not cleared by start, which still returns true. The
// first tick finds it, stops the run before anything is sent and uses it up, so the second start
// goes through and sends one line.
TEST(AllItemsRun, AnErrorBeforeTheStartStopsTheFirstTickWithoutSending) {
    Program p;
    p.reply("E0\r\n");
    AllItemsRun run(p.session);
    ASSERT_TRUE(run.start());
    run.tick();
    EXPECT_FALSE(run.running());
    EXPECT_TRUE(p.link.serial.empty());
    ASSERT_TRUE(run.start());
    run.tick();
    EXPECT_EQ(p.link.serial.size(), 1u);
}

TEST(AllItemsRun, NonErrorRepliesDoNotStopIt) {
    Program p;
    AllItemsRun run(p.session);
    run.start();
    run.tick();
    p.reply("E1\r\n");
    // The tick goes by the latest reply, so GN replaces what E1 left and step 2 is sent.
    p.reply("GN\r\n");  // the last reply before the tick is not an error
    run.tick();
    EXPECT_TRUE(run.running());
    EXPECT_EQ(p.link.serial.size(), 2u);
}

TEST(AllItemsRun, StartIsGatedOnTheLinkAndIgnoredWhileRunning) {
    Program p;
    // The TCP interface is chosen but not connected yet, so start refuses with a box and leaves
    // the counter and the progress as they were.
    p.work.interfaceKind = kInterfaceTcp;
    AllItemsRun run(p.session);
    EXPECT_FALSE(run.start());
    ASSERT_EQ(p.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
    EXPECT_EQ(p.work.setAllCounter, 0);
    EXPECT_EQ(run.progress().stepText, "");
    p.work.tcpConnected = 1;
    ASSERT_TRUE(run.start());
    run.tick();
    run.tick();
    // A second start during a run returns false and must not go back to step 1: two steps are
    // sent, so the next is still 3.
    EXPECT_FALSE(run.start());
    EXPECT_EQ(run.nextStep(), 3);
    EXPECT_EQ(p.link.tcp.size(), 2u);
}

TEST(AllItemsRun, AWarningFinishesItsStepBeforeAnotherTickStarts) {
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    RecordingLink link;
    Session session(image, work, kXrvsetEdition, notifier, link);
    resetToDefaults(image, work, kXrvsetEdition, kFactoryPassword);
    // Index 4 is pattern 05, refused at step 5 because all its entries are 0. The title at index 3
    // is input 04, which comes up at step 152, that is 148 + 4.
    image.sequencePatterns[4].fill(0);
    image.titles[3].bytes = "\xB1";  // half-width katakana: refused
    AllItemsRun run(session);
    // The run's timer fires while the warning is open: no step may start under it.
    std::size_t sentUnderWarning = 0;
    // Calls tick again from inside the tick that is showing the warning, as a timer does while a
    // modal box is open. The lines sent meanwhile are added up over all the warnings, and the sum
    // must stay 0.
    notifier.whileShown = [&] {
        const std::size_t before = link.serial.size();
        run.tick();
        sentUnderWarning += link.serial.size() - before;
    };
    run.start();
    for (int k = 0; k < 6; ++k) run.tick();
    EXPECT_EQ(sentUnderWarning, 0u);
    EXPECT_TRUE(notifier.boxes.front().shownAtOnce);
    EXPECT_EQ(notifier.texts(),
              std::vector<std::string>{std::string(kAllSkipText) + "\nシーケンス・パターン05"});
    // Six ticks take steps 1 to 6, and step 5 sends nothing, so there are five lines and SP06
    // follows SP04 directly. The refused step still counts as taken, which puts nextStep at 7.
    ASSERT_EQ(link.serial.size(), 5u);
    EXPECT_EQ(link.serial[3].substr(0, 4), "SP04");
    EXPECT_EQ(link.serial[4].substr(0, 4), "SP06");
    EXPECT_EQ(run.nextStep(), 7);
    while (run.nextStep() <= 152) run.tick();
    // The title warning is of another kind than the all-skip one, so it pauses the run too. Step
    // 152 sends nothing, which leaves CT03 from step 151 as the last line until the next tick
    // sends CT05.
    EXPECT_EQ(notifier.texts().back(), std::string(kTitleRefusedText) + "\n入力04");
    EXPECT_EQ(link.serial.back().substr(0, 4), "CT03");
    run.tick();
    EXPECT_EQ(link.serial.back().substr(0, 4), "CT05");
}

// A run stopped while one of its warnings is open stays stopped when the warning returns.
TEST(AllItemsRun, AStopDuringAWarningLeavesNoRunBehind) {
    SettingsImage image;
    WorkingValues work;
    RecordingNotifier notifier;
    RecordingLink link;
    Session session(image, work, kXrvsetEdition, notifier, link);
    resetToDefaults(image, work, kXrvsetEdition, kFactoryPassword);
    // Makes the very first step warn, so any line on the link would have been sent after the stop.
    image.sequencePatterns[0].fill(0);
    AllItemsRun run(session);
    // The stop arrives while tick is still on the call stack. When the box returns, tick has to
    // notice that the run is over and must neither send nor set the counter again.
    notifier.whileShown = [&] { run.stop(); };
    ASSERT_TRUE(run.start());
    run.tick();
    EXPECT_FALSE(run.running());
    EXPECT_EQ(work.setAllCounter, 0);
    EXPECT_TRUE(link.serial.empty());
}

TEST(AllItemsRun, StopEndsTheRunAtOnce) {
    Program p;
    AllItemsRun run(p.session);
    run.start();
    run.tick();
    // stop resets the counter at once, without waiting for a tick, and a late tick then sends
    // nothing.
    run.stop();
    EXPECT_EQ(p.work.setAllCounter, 0);
    run.tick();
    EXPECT_EQ(p.link.serial.size(), 1u);
}

TEST(ReadBackRun, AsksForEveryItemAndClosesOneTickLater) {
    Program p;
    p.answerRunLines();
    ReadBackRun run(p.session);
    EXPECT_EQ(run.progress().range, 182);
    run.start();
    // 182 requests and one more tick that closes the run. The extra tick lets the answer to the
    // last request come in before the run counts as finished.
    EXPECT_EQ(runToEnd(run), 183);
    std::vector<std::string> expected;
    for (int n = 1; n <= 64; ++n) expected.push_back("RSP" + twoDigits(n) + "\r\n");
    for (int n = 1; n <= 64; ++n) expected.push_back("ROP" + twoDigits(n) + "\r\n");
    // These 22 requests carry no item number and take steps 129 to 150, so the titles start at
    // step 151. The send-all has 20 such steps, and ROCD and ROP are the two that only the
    // read-back has.
    for (const char* l : {"RCTI", "RCTO", "RCTPI", "RTSDR", "RTSDS", "RTSI", "RTSO", "RABO",
                          "RAD",  "RADT", "RAIP",  "RAR",   "RAIN",  "RAOM", "RAOS", "RPM",
                          "RPN",  "RPO",  "RCTAB", "RCTAT", "ROCD",  "ROP"}) {
        expected.push_back(std::string(l) + "\r\n");
    }
    for (int n = 1; n <= 32; ++n) expected.push_back("RCT" + twoDigits(n) + "\r\n");
    EXPECT_EQ(p.link.serial, expected);
    EXPECT_TRUE(run.progress().closeDialog);
    EXPECT_EQ(run.progress().position, 0);
    EXPECT_EQ(run.progress().stepText, "");
}

// Over unsaved edits it asks first; No leaves the image and the link alone.
TEST(ReadBackRun, AsksBeforeReadingOverUnsavedEdits) {
    for (const bool yes : {false, true}) {
        Program p;
        p.work.modified = 1;
        // The answer the notifier gives to the question. With No, start returns false, the counter
        // stays 0 and no request is sent; with Yes, the counter is 1 and the first tick sends.
        p.notifier.answer = yes;
        ReadBackRun run(p.session);
        EXPECT_EQ(run.start(), yes);
        EXPECT_EQ(p.notifier.questions,
                  std::vector<std::string>{"データを保存せずに読み込みますか？"});
        EXPECT_EQ(p.work.setAllCounter, yes ? 1 : 0);
        if (yes) run.tick();
        EXPECT_EQ(p.link.serial.size(), yes ? 1u : 0u);
    }
    // A fresh program has no unsaved edits, so start goes ahead without a question.
    Program saved;
    ReadBackRun run(saved.session);
    EXPECT_TRUE(run.start());
    EXPECT_TRUE(saved.notifier.questions.empty());
}

TEST(ReadBackRun, StepCountsFollowTheModel) {
    Program b(kXrvsetEdition, 1), c(kXrvnetEdition, 2);
    ReadBackRun runB(b.session), runC(c.session);
    // 150 steps come before the titles: with 48 inputs the total is 198, with 64 it is 214.
    EXPECT_EQ(runB.stepCount(), 198);
    EXPECT_EQ(runC.stepCount(), 214);
    // The first argument is the number of inputs and the second the step. Step 214 is title 214 -
    // 150 = 64, and a step past the end gives an empty string.
    EXPECT_EQ(readBackCommand(64, 214), "RCT64\r\n");
    EXPECT_EQ(readBackCommand(64, 215), "");
    runC.start();
    // No answers are set up for this program, so only the lines sent are checked, not how the run
    // ended.
    runToEnd(runC);
    EXPECT_EQ(c.link.serial.size(), 214u);
    EXPECT_EQ(c.link.serial.back(), "RCT64\r\n");
}

TEST(RunDialogLabels, EachProgramHasItsOwnButtonsNoteAndStepBoxPlace) {
    // The texts are looked up by edition, so a change to one program's dialog must leave the
    // other's labels alone.
    const RunDialogText& setAll = kAllItemsDialogText.of(kXrvsetEdition);
    const RunDialogText& netAll = kAllItemsDialogText.of(kXrvnetEdition);
    const RunDialogText& netRead = kReadBackDialogText.of(kXrvnetEdition);
    EXPECT_EQ(setAll.startButton, "設定");
    EXPECT_TRUE(setAll.stepBoxLeft);
    EXPECT_TRUE(setAll.note.empty());
    EXPECT_EQ(netAll.startButton, "全項目設定");
    EXPECT_EQ(netAll.closeButton, "閉じる");
    EXPECT_FALSE(netAll.stepBoxLeft);
    EXPECT_EQ(netRead.note, "メインテナンス以外で読み込みは､行なわないでください。");
    EXPECT_TRUE(netRead.stepBoxLeft);
}

TEST(ReadBackRun, RepliesFillTheImageWithoutMarkingItModified) {
    Program p;
    ReadBackRun run(p.session);
    run.start();
    run.tick();
    // A reply in the form of a set command: the pattern number and then 32 two-digit entries, so
    // index 31 is the last of them.
    p.reply("SP01" + repeat("09", 32) + "\r\n");
    EXPECT_EQ(p.image.sequencePatterns[0][31], 9);
    // Data read from the switcher is not an edit. If it set the modified flag, the next read-back
    // would ask about unsaved data although the user had changed nothing.
    EXPECT_EQ(p.work.modified, 0);
    EXPECT_TRUE(p.notifier.boxes.empty());
}

TEST(SetAllRun, OutputPatternsSendsPatterns1To64WithProgress) {
    Program p;
    p.answerRunLines();
    OutputPatternForm dialog(p.session);
    EXPECT_EQ(dialog.run().intervalMs(), 250);
    ASSERT_TRUE(dialog.setAll());
    EXPECT_FALSE(dialog.canClose());
    dialog.run().tick();
    EXPECT_EQ(dialog.run().progress().stepText, "1");
    // One tick has already sent pattern 01, so 63 are left of the 64.
    EXPECT_EQ(runToEnd(dialog.run()), 63);
    ASSERT_EQ(p.link.serial.size(), 64u);
    EXPECT_EQ(p.link.serial[0].substr(0, 4), "OP01");
    EXPECT_EQ(p.link.serial[63].substr(0, 4), "OP64");
    // Unlike the send-all of every item, this run lives in a dialog that stays open when it
    // finishes. The step field goes to two blanks and closeDialog stays false, while closing,
    // barred during the run, is allowed again.
    EXPECT_EQ(dialog.run().progress().stepText, "  ");
    EXPECT_TRUE(dialog.canClose());
    EXPECT_TRUE(dialog.run().progress().closeEnabled);
    EXPECT_FALSE(dialog.run().progress().closeDialog);
}

TEST(SetAllRun, ErrorBetweenTheFifthAndSixthTickLeavesFiveSent) {
    Program p;
    OutputPatternForm dialog(p.session);
    dialog.setAll();
    for (int k = 0; k < 5; ++k) dialog.run().tick();
    // The reply arrives after the fifth line, so the sixth tick stops the run instead of sending,
    // and the step field keeps 5.
    p.reply("E3\r\n");
    dialog.run().tick();
    EXPECT_EQ(p.link.serial.size(), 5u);
    EXPECT_EQ(dialog.run().progress().stepText, "5");
    EXPECT_FALSE(dialog.run().running());
    EXPECT_EQ(p.notifier.boxes.size(), 1u);  // the reply's own box only
}

TEST(SetAllRun, XrvnetTitleRunAddsTheErrorFlagBox) {
    Program p(kXrvnetEdition);
    p.work.interfaceKind = kInterfaceSerial;
    TitleForm dialog(p.session);
    EXPECT_EQ(dialog.run().intervalMs(), 500);
    dialog.setAll();
    dialog.run().tick();
    p.reply("E3\r\n");
    dialog.run().tick();
    // XRVNET words the failure as "Command" where XRVSET says "Command Error", and it adds a
    // second box for the error flag. The order counts: the box that names the step comes first.
    EXPECT_EQ(p.notifier.texts(),
              (std::vector<std::string>{"Command\nステップ 1（入力01）で中断しました。", "Erro Flag"}));
    EXPECT_EQ(p.notifier.boxes.back().style, boxes::kNetError);
}

TEST(SetAllRun, TitleRunSendsEveryInputAndGoesOnPastARefusedTitle) {
    Program p(kXrvsetEdition, 0);
    p.answerRunLines();
    // Index 3 is input 04. Its title is refused, so 31 of the 32 lines go out and the fourth line
    // sent is CT05.
    p.image.titles[3].bytes = "A";
    TitleForm dialog(p.session);
    dialog.setAll();
    runToEnd(dialog.run());
    EXPECT_EQ(p.link.serial.size(), 31u);
    EXPECT_EQ(p.link.serial[3].substr(0, 4), "CT05");
    // Not finished: the end names the title that was not sent, and the field keeps the step.
    EXPECT_EQ(p.notifier.texts(),
              (std::vector<std::string>{std::string(kTitleRefusedText) + "\n入力04",
                                        std::string(kNotCarriedOutText) + "\n\n" +
                                            std::string(kTitleRefusedText) + "\n入力04"}));
    EXPECT_EQ(dialog.run().progress().stepText, "32");
}

// XRVNET passes over an all-skip pattern without a pause, yet the end names it: it was not sent.
TEST(SetAllRun, AllSkipPatternsWarnInXrvsetAndPassSilentlyInXrvnet) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        // Puts both editions on the serial link, so that the lines of either are found in the same
        // list.
        p.work.interfaceKind = kInterfaceSerial;
        p.answerRunLines();
        p.image.sequencePatterns[6].fill(0);
        SequencePatternForm dialog(p.session);
        dialog.setAll();
        runToEnd(dialog.run());
        EXPECT_EQ(p.link.serial.size(), 63u);
        // Both editions end with this list, because pattern 07 was not sent. XRVSET has also
        // paused at the pattern itself, so its warning goes in front.
        std::vector<std::string> expected{std::string(kNotCarriedOutText) + "\n\n" +
                                          std::string(kAllSkipText) + "\nシーケンス・パターン07"};
        if (!isNet(*e)) {
            expected.insert(expected.begin(), std::string(kAllSkipText) + "\nシーケンス・パターン07");
        }
        EXPECT_EQ(p.notifier.texts(), expected);
        EXPECT_EQ(dialog.run().progress().stepText, "64");
    }
}

TEST(StatusMonitor, PollsRosAndRocdInTurnAndStopsAfterAnError) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        p.work.interfaceKind = kInterfaceSerial;
        StatusMonitor monitor(p.session);
        ASSERT_TRUE(monitor.open());
        EXPECT_EQ(monitor.intervalMs(), 300);
        for (int k = 0; k < 3; ++k) monitor.tick();
        EXPECT_EQ(p.link.serial, (std::vector<std::string>{"ROS\r\n", "ROCD\r\n", "ROS\r\n"}));
        p.reply("E2\r\n");
        // Two ticks, because the editions differ in how they stop. In XRVSET one more poll still
        // goes out after the error, which makes four lines; in XRVNET none does. By the second
        // tick polling has ended in both, and the error flag is used up.
        monitor.tick();
        monitor.tick();
        EXPECT_FALSE(monitor.polling());
        EXPECT_EQ(p.link.serial.size(), isNet(*e) ? 3u : 4u);
        EXPECT_EQ(p.work.replyErrorFlag, 0);
    }
}

TEST(StatusMonitor, PollCountLivesAcrossOpeningsAndWraps) {
    Program p;
    // The count is kept in the working values, not in the monitor, so a new monitor goes on from
    // where the last one stopped. It is raised before it is used: odd asks ROS, even asks ROCD.
    // Since it goes from 99, which is odd, to 0, which is even, the two still alternate across the
    // wrap.
    p.work.statusPollCount = 98;
    StatusMonitor monitor(p.session);
    monitor.open();
    monitor.tick();  // 99: ROS
    monitor.tick();  // 0: ROCD
    monitor.close();
    StatusMonitor again(p.session);
    again.open();
    again.tick();  // 1: ROS
    EXPECT_EQ(p.link.serial, (std::vector<std::string>{"ROS\r\n", "ROCD\r\n", "ROS\r\n"}));
    EXPECT_EQ(p.work.statusPollCount, 1);
}

TEST(StatusMonitor, RefusesToOpenWithoutALink) {
    Program p(kXrvnetEdition);
    p.work.interfaceKind = kInterfaceTcp;
    StatusMonitor monitor(p.session);
    EXPECT_FALSE(monitor.open());
    EXPECT_EQ(p.notifier.boxes.size(), 1u);
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kNetWarning);
    // After a refused open the monitor is not polling, so a timer firing sends nothing.
    monitor.tick();
    EXPECT_TRUE(p.link.tcp.empty());
}

TEST(StatusMonitor, PictureShowsTheCrosspointsAndSequenceLabels) {
    Program p(kXrvsetEdition, 0);
    StatusMonitor monitor(p.session);
    // An old reply with S03 for output 2 is already stored. Opening must not show it, so no text
    // may begin with S until a new OS reply arrives.
    p.work.statusReplyLine = "OSI01S03" + repeat("I01", 14) + "\r\n";
    monitor.open();  // blanks the labels until the next "OS" reply
    StatusPicture pic = monitor.picture();
    // The squares are stored row by row, one row per output with 32 inputs in each, so an index is
    // (output - 1) * 32 + (input - 1).
    ASSERT_EQ(pic.squares.size(), 16u * 32u);
    EXPECT_EQ(pic.squares[0].left, 32);
    EXPECT_EQ(pic.squares[0].top, 34);
    EXPECT_EQ(pic.squares[0].right, 48);
    // Before any OCD reply each output checked here is on the input of its own number: output 1 on
    // input 1, and output 16 on input 16 at index 15 * 32 + 15. Yellow marks the connected input
    // and blue the others.
    EXPECT_EQ(pic.squares[0].fill, kStatusYellow);
    EXPECT_EQ(pic.squares[1].fill, kStatusBlue);
    EXPECT_EQ(pic.squares[15 * 32 + 15].fill, kStatusYellow);
    for (const StatusText& t : pic.texts) EXPECT_NE(t.text.substr(0, 1), "S");

    p.reply("OSI01S03" + repeat("I01", 14) + "\r\n");
    // OCD holds two digits for each of the 16 outputs. The first is 05, so in output 1's row the
    // yellow square moves from index 0 to index 4.
    p.reply("OCD05" + repeat("01", 15) + "\r\n");
    pic = monitor.picture();
    EXPECT_EQ(pic.squares[4].fill, kStatusYellow);
    EXPECT_EQ(pic.squares[0].fill, kStatusBlue);
    const auto label = std::find_if(pic.texts.begin(), pic.texts.end(),
                                    [](const StatusText& t) { return t.text == "S03"; });
    ASSERT_NE(label, pic.texts.end());
    // The label stands just right of the 32 columns of 16 pixels, at x = 32 + 512 = 544. Its y is
    // 48, the second row, because S03 is the second entry of the OS line.
    EXPECT_EQ(label->x, 32 + 16 * 32);
    EXPECT_EQ(label->y, 32 + 16);
    EXPECT_EQ(label->colour, kStatusRed);
    const auto g = std::find_if(pic.texts.begin(), pic.texts.end(),
                                [](const StatusText& t) { return t.text == "Ｇ"; });
    ASSERT_NE(g, pic.texts.end());
    EXPECT_EQ(g->y, 32 + 16 * 15);
    EXPECT_EQ(monitor.placement().width, 600);
    EXPECT_EQ(monitor.caption(), "入出力の状態");
}

TEST(StatusMonitor, XrvnetDrawsInBlackAndXrvCOpensAtTheCornerWideEnoughForItsLabels) {
    Program p(kXrvnetEdition, 2);
    StatusMonitor monitor(p.session);
    // The picture is taken without opening the monitor, so it must not depend on a running poll or
    // on a reply.
    const StatusPicture pic = monitor.picture();
    const auto number = std::find_if(pic.texts.begin(), pic.texts.end(),
                                     [](const StatusText& t) { return t.text == "64"; });
    ASSERT_NE(number, pic.texts.end());
    EXPECT_EQ(number->x, 32 + 16 * 63);
    EXPECT_EQ(number->colour, kStatusBlack);
    // This looks a text up by its place in the list, so changing the order in which the texts are
    // added breaks the check even if the picture looks the same.
    EXPECT_EQ(pic.texts[2].text, "力");
    EXPECT_EQ(pic.texts[2].y, 112);
    const StatusPlacement place = monitor.placement();
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    // The 64 columns end at 32 + 64 * 16 = 1056, which leaves 64 pixels of the width for the
    // sequence labels beside them.
    EXPECT_EQ(place.width, 1120);
    EXPECT_EQ(place.height, 350);
    EXPECT_EQ(monitor.caption("10.0.0.5"), "入出力の状態 10.0.0.5");
    // Without an address XRVNET uses a shorter caption than XRVSET, whose own is checked in the
    // test above.
    EXPECT_EQ(monitor.caption(), "状態");
}

}  // namespace
}  // namespace xrv::testing
