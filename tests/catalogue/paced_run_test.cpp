// The reply-paced run engine, driven by plain events without any socket.
#include "catalogue/paced_run.h"

#include <gtest/gtest.h>

#include "catalogue/patterns.h"
#include "catalogue/runs.h"
#include "tests/catalogue/fixture.h"

namespace xrv {
namespace {

using namespace std::chrono_literals;
using Clock = PacedRun::Clock;

enum class Purpose { Push, Pull };

// One switcher's program state whose link tells the engine of every command it takes.
struct Unit {
    // Records each framed command and reports it to the engine at the unit's current time, as a
    // real link would on sending.
    class Link : public LinkPort {
      public:
        explicit Link(Unit& unit) : unit_(unit) {}
        void writeSerial(std::string_view framed) override {
            // Recorded before the engine is told, so sent.size() is the one-based number of the
            // step in flight. The tests rely on that count when they compare it with
            // failure().step.
            unit_.sent.emplace_back(framed);
            // Needs paced to exist, so no command may be written before the constructor has
            // created the engine.
            unit_.paced->commandSent(framed, unit_.now);
        }
        bool sendTcp(std::string_view) override { return false; }
        AnswerWait awaitAnswer(int, const AnswerFilter&) override { return {}; }

      private:
        Unit& unit_;
    };

    explicit Unit(Purpose purpose, int model = 0)
        : link(*this), session(image, work, kXrvsetEdition, notifier, link) {
        image.model = model;
        resetToDefaults(image, work, kXrvsetEdition, kFactoryPassword);
        installReplyRoutes(session);
        if (purpose == Purpose::Push)
            run = std::make_unique<AllItemsRun>(session);
        else
            run = std::make_unique<ReadBackRun>(session);
        paced = std::make_unique<PacedRun>(session, *run);
        session.onReply = [this](const ReplyOutcome& o) { paced->replyHandled(o); };
    }
    // One receive: every line in it handled, then the receive.
    void reply(std::string_view lines) {
        ++answers;
        handleReplyLine(session, lines);
        paced->receiveHandled(now);
    }
    // The settle interval after the last answer passes without another line.
    void settle() {
        now += PacedRun::kSettle;
        paced->timePassed(now);
    }
    // Answers every command with GO until the run ends, every command sent has its answer, or
    // `stopAt` is in flight.
    void answerGoUntil(int stopAt) {
        while (paced->state() == PacedRun::State::Running &&
               static_cast<int>(sent.size()) < stopAt && answers < sent.size()) {
            reply("GO\r\n");
        }
    }

    SettingsImage image;
    WorkingValues work;
    testing::RecordingNotifier notifier;
    Link link;
    Session session;
    std::unique_ptr<TimedRun> run;
    std::unique_ptr<PacedRun> paced;
    std::vector<std::string> sent;
    Clock::time_point now{};
    std::size_t answers = 0;  // receives handed to the run
};

TEST(PacedRun, SendsOneCommandPerReplyToTheEnd) {
    Unit unit(Purpose::Push, 1);
    unit.paced->start();
    ASSERT_EQ(unit.sent.size(), 1u);  // nothing more until the reply
    unit.reply("GO\r\n");
    EXPECT_EQ(unit.sent.size(), 2u);
    unit.answerGoUntil(1000);
    // Every answer came; a shifted one would still come within the settle interval.
    ASSERT_EQ(unit.paced->state(), PacedRun::State::Running);
    EXPECT_EQ(unit.paced->deadline(), unit.now + PacedRun::kSettle);
    unit.paced->timePassed(unit.now + PacedRun::kSettle - 1ms);
    EXPECT_EQ(unit.paced->state(), PacedRun::State::Running);
    unit.settle();
    EXPECT_EQ(unit.paced->state(), PacedRun::State::Done);
    EXPECT_EQ(static_cast<int>(unit.sent.size()), allItemsStepCount(48));
    EXPECT_EQ(unit.work.setAllCounter, 0);  // the session is free for the next run
}

TEST(PacedRun, ReplyThatDoesNotCarryTheStepOutFailsItAtThatStep) {
    struct Case {
        const char* name;
        Purpose purpose;
        int step;
        const char* reply;
        PacedRun::Cause cause;
        const char* item;
    };
    const Case cases[] = {
        {"error reply to a push", Purpose::Push, 70, "E3\r\n", PacedRun::Cause::Refused,
         "OP06"},
        {"state reply to a push", Purpose::Push, 3, "MENU\r\n", PacedRun::Cause::Refused,
         "SP03"},
        {"read-back reply to a push", Purpose::Push, 5, "ADON\r\n", PacedRun::Cause::NotAnswer,
         "SP05"},
        {"a line that answers nothing", Purpose::Push, 5, "XX\r\n", PacedRun::Cause::NotAnswer,
         "SP05"},
        {"an empty line", Purpose::Push, 9, "\r\n", PacedRun::Cause::NotAnswer, "SP09"},
        {"GO to a request", Purpose::Pull, 1, "GO\r\n", PacedRun::Cause::NotAnswer, "RSP01"},
        {"error reply to a request", Purpose::Pull, 1, "E3\r\n", PacedRun::Cause::Refused,
         "RSP01"},
        {"another item's reply", Purpose::Pull, 1, "SP02\r\n", PacedRun::Cause::NotAnswer,
         "RSP01"},
        {"its own reply cut short", Purpose::Pull, 1, "SP0101\r\n",
         PacedRun::Cause::Damaged, "RSP01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit unit(c.purpose);
        unit.paced->start();
        unit.answerGoUntil(c.step);
        ASSERT_EQ(static_cast<int>(unit.sent.size()), c.step);
        unit.reply(c.reply);
        ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
        EXPECT_EQ(unit.paced->failure().cause, c.cause);
        EXPECT_EQ(unit.paced->failure().step, c.step);
        EXPECT_EQ(commandItem(unit.paced->failure().command), c.item);
        EXPECT_EQ(unit.sent.size(), static_cast<std::size_t>(c.step));  // nothing after it
        EXPECT_EQ(unit.work.setAllCounter, 0);
    }
}

// A second answer, or a stray line before the real one, means the replies no longer pair with
// the commands: the run fails at that step, and the next command never goes.
TEST(PacedRun, ASecondAnswerInTheSameReceiveFailsTheStep) {
    struct Case {
        const char* name;
        Purpose purpose;
        std::string lines;
    };
    std::string sp01 = "SP01";
    for (int k = 0; k < 32; ++k) sp01 += "01";
    sp01 += "\r\n";
    const Case cases[] = {
        {"GO twice", Purpose::Push, "GO\r\nGO\r\n"},
        {"GO then E3", Purpose::Push, "GO\r\nE3\r\n"},
        {"the request's reply twice", Purpose::Pull, sp01 + sp01},
        {"the request's reply, then GO", Purpose::Pull, sp01 + "GO\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit unit(c.purpose);
        unit.paced->start();
        if (c.purpose == Purpose::Push) unit.answerGoUntil(10);
        ASSERT_EQ(unit.paced->state(), PacedRun::State::Running);
        const std::size_t sentBefore = unit.sent.size();
        unit.reply(c.lines);
        ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
        EXPECT_EQ(unit.paced->failure().cause, PacedRun::Cause::Unasked);
        EXPECT_EQ(unit.paced->failure().step, static_cast<int>(sentBefore));
        EXPECT_EQ(unit.sent.size(), sentBefore);
    }
}

// Answers that arrive one receive apart shift by one: the last one comes after the last
// command's answer and is caught within the settle interval, so no success is claimed.
TEST(PacedRun, AnAnswerShiftedByAnExtraOneIsCaughtAfterTheLastStep) {
    Unit unit(Purpose::Push);
    unit.paced->start();
    unit.answerGoUntil(10);
    unit.reply("GO\r\n");  // step 10's answer
    unit.reply("GO\r\n");  // its second: taken for step 11's, which was just sent
    unit.answerGoUntil(1000);
    ASSERT_EQ(unit.paced->state(), PacedRun::State::Running);  // settling
    unit.reply("E3\r\n");  // the last step's real answer
    ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
    EXPECT_EQ(unit.paced->failure().cause, PacedRun::Cause::Unasked);
    EXPECT_EQ(unit.paced->failure().step, allItemsStepCount(32));
}

TEST(PacedRun, SilenceEndsTheRunAtTheBoundAndNotBefore) {
    Unit unit(Purpose::Push);
    unit.paced->start();
    unit.answerGoUntil(20);
    const Clock::time_point sentAt = unit.now;
    ASSERT_EQ(unit.paced->deadline(), sentAt + PacedRun::kReplyBound);
    unit.paced->timePassed(sentAt + PacedRun::kReplyBound - 1ms);
    EXPECT_EQ(unit.paced->state(), PacedRun::State::Running);
    unit.paced->timePassed(sentAt + PacedRun::kReplyBound);
    ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
    EXPECT_EQ(unit.paced->failure().cause, PacedRun::Cause::Silent);
    EXPECT_EQ(unit.paced->failure().step, 20);
    EXPECT_FALSE(unit.paced->deadline());
}

// The operator may take longer than the bound to answer the question before the first step.
TEST(PacedRun, TheBoundCountsFromTheSendNotFromTheStart) {
    Unit unit(Purpose::Pull);
    unit.work.modified = 1;
    unit.notifier.whileAsked = [&unit] { unit.now += 10s; };
    unit.paced->start();
    ASSERT_EQ(unit.notifier.questions.size(), 1u);
    ASSERT_EQ(unit.sent.size(), 1u);
    EXPECT_EQ(unit.paced->deadline(), unit.now + PacedRun::kReplyBound);
    unit.paced->timePassed(unit.now + 1s);
    EXPECT_EQ(unit.paced->state(), PacedRun::State::Running);
}

TEST(PacedRun, EachReplyRenewsTheBound) {
    Unit unit(Purpose::Push);
    unit.paced->start();
    for (int k = 0; k < 5; ++k) {
        unit.now += 2s;
        unit.paced->timePassed(unit.now);
        unit.reply("GO\r\n");
    }
    EXPECT_EQ(unit.paced->state(), PacedRun::State::Running);
    EXPECT_EQ(unit.paced->deadline(), unit.now + PacedRun::kReplyBound);
}

TEST(PacedRun, UnitsSideBySideDoNotTouchEachOther) {
    Unit a(Purpose::Push);
    Unit b(Purpose::Push);
    a.paced->start();
    b.paced->start();
    a.answerGoUntil(1000);
    a.settle();
    b.reply("E3\r\n");
    EXPECT_EQ(a.paced->state(), PacedRun::State::Done);
    EXPECT_EQ(b.paced->state(), PacedRun::State::Failed);
    EXPECT_EQ(b.sent.size(), 1u);
}

TEST(PacedRun, AbandonedRunNamesTheStepInFlight) {
    Unit unit(Purpose::Push);
    unit.paced->start();
    unit.answerGoUntil(7);
    unit.paced->abandon("the switcher closed the connection");
    ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
    EXPECT_EQ(unit.paced->failure().cause, PacedRun::Cause::Abandoned);
    EXPECT_EQ(unit.paced->failure().step, 7);
    EXPECT_EQ(unit.paced->failure().detail.japanese(), "the switcher closed the connection");
    unit.reply("GO\r\n");  // a late reply changes nothing
    EXPECT_EQ(unit.sent.size(), 7u);
}

// A step its encoder refuses: passed over and counted as unsent, or, where the owner asks
// (the window programs), the end of the run with the refusal and its step.
TEST(PacedRun, ARefusedStepIsPassedOverOrEndsTheRunWhereAsked) {
    for (const bool ends : {false, true}) {
        SCOPED_TRACE(ends);
        Unit unit(Purpose::Push);
        unit.image.sequencePatterns[4].fill(0);
        unit.paced = std::make_unique<PacedRun>(
            unit.session, *unit.run,
            ends ? PacedRun::RefusedStep::EndsTheRun : PacedRun::RefusedStep::PassOver);
        unit.paced->start();
        unit.answerGoUntil(1000);
        if (!ends) {
            unit.settle();
            EXPECT_EQ(unit.paced->state(), PacedRun::State::Done);
            EXPECT_EQ(unit.paced->unsentSteps(), std::vector<int>{5});
            continue;
        }
        ASSERT_EQ(unit.paced->state(), PacedRun::State::Failed);
        EXPECT_EQ(unit.sent.size(), 4u);
        EXPECT_EQ(unit.paced->failure().cause, PacedRun::Cause::Withheld);
        EXPECT_EQ(unit.paced->failure().step, 5);
        EXPECT_TRUE(unit.notifier.boxes.empty());  // told once, by its owner, with the step
        const auto told = failureToTell(unit.session, unit.paced->failure());
        ASSERT_TRUE(told);
        EXPECT_EQ(told->text.japanese(), std::string(kAllSkipText) +
                                  "\nステップ 5（シーケンス・パターン05）で中断しました。");
        EXPECT_EQ(unit.work.setAllCounter, 0);
    }
}

// A failed step is named in messages: never by digits of the password number.
TEST(PacedRun, ItemsAreNamedByMnemonicAndNumberButThePasswordByItsMnemonic) {
    // The row number stays in the name and the sources after it are dropped. A mnemonic without
    // digits is kept whole, while for PN the digits are the password and must not appear.
    EXPECT_EQ(commandItem("OP06I01I02\r\n"), "OP06");
    EXPECT_EQ(commandItem("RCTAT\r\n"), "RCTAT");
    EXPECT_EQ(commandItem("PN918273\r\n"), "PN");
}

}  // namespace
}  // namespace xrv
