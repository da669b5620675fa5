// Which read-back replies are taken: only a whole one, as long as the command that sets its
// item for the model in force; a reply cut short or with bytes lost writes nothing and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "catalogue/alarms.h"
#include "catalogue/calendar.h"
#include "catalogue/password.h"
#include "catalogue/patterns.h"
#include "catalogue/runs.h"
#include "catalogue/titles.h"
#include "core/wire_fields.h"
#include "tests/catalogue/fixture.h"
#include "tests/support/random_image.h"

namespace xrv::testing {
namespace {

// One read-back kind. The switcher answers in the layout of the item's own command, so the
// encoder of a program's state is the whole reply that carries it.
struct Kind {
    std::string prefix;
    std::function<Encoded(const Program&)> encode;
    std::string item;       // as the damaged box names it
    bool perInput = false;  // its length follows the model
    bool numbersInputs = false;  // its fields name inputs of the model
};

// Gives a sender that needs only the image the signature that Kind::encode holds. The sender is a
// template argument, so a table row can name it directly; senders that also take an index, an
// edition or a work value need a lambda instead.
template <Encoded (*Send)(const SettingsImage&)>
Encoded fromImage(const Program& p) {
    return Send(p.image);
}

std::vector<Kind> kinds() {
    return {
        {"SP", [](const Program& p) { return SendSequencePattern(p.image, 4); },
         "シーケンス・パターン05", true},
        {"OP", [](const Program& p) { return SendMemoryPattern(p.image, 7); },
         "メモリ・パターン07", false, true},
        {"OP", [](const Program& p) { return SendPatternRecall(p.work.currentPattern); },
         "メモリ・パターン"},
        {"CTI", fromImage<SendInputTitleDisplay>, "入力タイトル表示", true},
        {"CTO", fromImage<SendOutputTitleDisplay>, "出力タイトル表示"},
        {"CTPI", [](const Program& p) { return SendTitlePosition(p.image, p.session.edition); },
         "タイトル表示位置", true},
        {"TSDR", fromImage<SendCalendarRange>, "カレンダ表示範囲"},
        {"TSDS", fromImage<SendCalendarSize>, "カレンダ表示サイズ"},
        {"TSI", fromImage<SendInputCalendarDisplay>, "入力カレンダ表示", true},
        {"TSO", fromImage<SendOutputCalendarDisplay>, "出力カレンダ表示"},
        {"ABO", fromImage<SendAlarmBuzzer>, "アラーム・ブザー出力"},
        {"ADT", fromImage<SendAlarmDuration>, "アラーム継続時間"},
        {"AD", fromImage<SendAlarmDisplay>, "アラーム表示"},
        {"AIP", fromImage<SendAlarmPolarity>, "アラーム入力極性"},
        {"AR", fromImage<SendAlarmReturn>, "アラーム復帰"},
        {"AIN", fromImage<SendAlarmInputs>, "アラーム入力", false, true},
        {"AOM", fromImage<SendAlarmOutputs>, "アラーム出力", true},
        {"AOS", fromImage<SendAlarmTerminals>, "アラーム端子", true},
        {"PM", fromImage<SendMenuLock>, "メニュー・ロック"},
        {"PN", fromImage<SendPasswordNumber>, "パスワード"},
        {"PO", fromImage<SendOperationLock>, "操作ロック"},
        {"CTAB", fromImage<SendTitleFineBottom>, "下段タイトルの表示位置微調整"},
        {"CTAT", fromImage<SendTitleFineTop>, "上段タイトルの表示位置微調整"},
        {"CT", [](const Program& p) { return SendTitle(p.image, p.session.edition, 5); }, "入力06"},
    };
}

// The two damages of a slow serial line, both keeping the mnemonic: the second half lost,
// and three bytes lost in the middle as an overrun loses them.
std::string cutInHalf(const std::string& line, const std::string& prefix) {
    const std::string_view body = lineBody(line);
    // The kept half is rounded up and is no shorter than the mnemonic. An "AIN" line of 32
    // channels has 67 bytes, so 34 stay and leave 31 digits, an odd count; rounding down would
    // leave 30 digits, which is a whole reply of fifteen channels. "TSDR1" would be cut to three
    // bytes, and the prefix lifts that to four.
    return std::string(body.substr(0, std::max(prefix.size(), (body.size() + 1) / 2))) + "\r\n";
}

std::string threeBytesLost(const std::string& line, const std::string& prefix) {
    std::string body(lineBody(line));
    // The loss starts at the middle or right after the mnemonic, whichever is later, so the start
    // can't lie past the end, where erase would throw. Fewer than three bytes may be left there:
    // "TSDR1" loses just its "1".
    body.erase(std::max(prefix.size(), body.size() / 2), 3);
    return body + "\r\n";
}

// Collects the outcomes a program reports for its replies. The callback holds this object's
// address, so the recorder must stay in place, uncopied, while its program is given replies, and
// it replaces a callback set before it.
struct Recorded {
    explicit Recorded(Program& p) {
        p.session.onReply = [this](const ReplyOutcome& o) { kinds.push_back(o.kind); };
    }
    // An empty list means that no outcome was reported, two entries that one reply was reported
    // twice; comparing with a one-element vector catches both.
    std::vector<ReplyKind> kinds;
};

// A program of `model` in the state a switcher would answer from.
void source(Program& p, int model) {
    // The second argument depends only on the model, 40 for model 0 and 42 for model 2, so the
    // tests ask for the same image wherever they use the same model.
    p.image = randomImage(model, 40 + static_cast<unsigned>(model));
    // The recall row encodes this work value and not the image, so it has to be set apart from the
    // image.
    p.work.currentPattern = 12;
}

// A round trip: the switcher's state is encoded as a reply, given to a second program and encoded
// again from there. Equal lines mean that the second program now holds the fields the reply
// carried.
TEST(ReadBackReplies, AWholeReplyOfEachKindIsTakenEntirelyForEachModel) {
    for (int model = 0; model < kModelCount; ++model) {
        Program switcher(kXrvsetEdition, model);
        source(switcher, model);
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(kind.item + " model " + std::to_string(model));
            // An encoder may give no line. The empty string then fails the assertion instead of
            // going on as a reply that tests nothing.
            const std::string reply = kind.encode(switcher).line.value_or("");
            ASSERT_FALSE(reply.empty());
            // Each kind gets a new program, so a field this reply fails to write can't be covered
            // by an earlier reply.
            Program p(kXrvsetEdition, model);
            Recorded seen(p);
            p.reply(reply);
            EXPECT_EQ(seen.kinds, std::vector<ReplyKind>{ReplyKind::ReadBack});
            EXPECT_TRUE(p.notifier.boxes.empty());
            EXPECT_EQ(p.work.replyErrorFlag, 0);
            EXPECT_EQ(kind.encode(p).line, reply);  // every field was taken
        }
    }
}

// Each damaged line goes to a program of its own, because it leaves an error flag and a box behind
// that would blur the counts for the next one.
TEST(ReadBackReplies, ACutOrOverrunReplyOfEachKindWritesNothingAndNamesItsItem) {
    for (int model = 0; model < kModelCount; ++model) {
        Program switcher(kXrvsetEdition, model);
        source(switcher, model);
        for (const Kind& kind : kinds()) {
            const std::string whole = kind.encode(switcher).line.value_or("");
            ASSERT_FALSE(whole.empty());
            for (const std::string& damaged :
                 {cutInHalf(whole, kind.prefix), threeBytesLost(whole, kind.prefix)}) {
                SCOPED_TRACE(damaged + " model " + std::to_string(model));
                Program p(kXrvsetEdition, model);
                Recorded seen(p);
                // The whole image is copied before the reply and compared after it, so even a
                // write outside the reply's own item shows up.
                const SettingsImage before = p.image;
                // The current pattern lives in the work values, which the image comparison does
                // not reach; the recall row needs this check.
                const int pattern = p.work.currentPattern;
                p.reply(damaged);
                EXPECT_EQ(p.image, before);
                EXPECT_EQ(p.work.currentPattern, pattern);
                EXPECT_EQ(seen.kinds, std::vector<ReplyKind>{ReplyKind::Damaged});
                // A run stops on this flag at its next tick, so a damaged reply has to raise it
                // just as an error reply does.
                EXPECT_EQ(p.work.replyErrorFlag, 1);
                // The count is asserted because the checks after it index the first box.
                ASSERT_EQ(p.notifier.boxes.size(), 1u);
                EXPECT_EQ(p.notifier.boxes[0].style, boxes::kError);
                EXPECT_EQ(p.notifier.boxes[0].text,
                          std::string(kDamagedReplyText) + "\n" + kind.item);
            }
        }
    }
}

// What is whole is the model's in force: a reply of another model's length is not, nor one
// that names inputs beyond the model.
TEST(ReadBackReplies, AReplyForAnotherModelIsWholeOnlyWhereTheLayoutHasNoInputs) {
    Program larger(kXrvsetEdition, 2);
    source(larger, 2);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.item);
        Program p(kXrvsetEdition, 0);
        Recorded seen(p);
        p.reply(kind.encode(larger).line.value_or(""));
        ASSERT_EQ(seen.kinds.size(), 1u);
        EXPECT_EQ(seen.kinds[0], kind.perInput || kind.numbersInputs ? ReplyKind::Damaged
                                                                      : ReplyKind::ReadBack);
    }
}

// The alarm input reply holds as many connectors as it likes, each a whole two-digit channel.
TEST(ReadBackReplies, AlarmInputsAreWholeAsOneToThirtyTwoTwoDigitNumbers) {
    struct Case {
        std::string digits;
        bool whole;
    };
    // numbers(6, 37) runs from 06 to 37, thirty-two numbers in 64 digits, the longest list that is
    // whole; up to 38 there are thirty-three. numbers(6, 36) with a "3" after it has 63 digits, so
    // its last channel is only half there.
    const Case cases[] = {
        {"07", true}, {numbers(6, 37), true},        {numbers(6, 21), true},  {"", false},
        {"7", false}, {numbers(6, 36) + "3", false}, {numbers(6, 38), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("AIN" + c.digits);
        // Model 1 has 48 inputs, so the channel numbers used here all exist in it and the count of
        // digits decides.
        Program p(kXrvsetEdition, 1);
        Recorded seen(p);
        const SettingsImage before = p.image;
        p.reply("AIN" + c.digits + "\r\n");
        EXPECT_EQ(seen.kinds,
                  std::vector<ReplyKind>{c.whole ? ReplyKind::ReadBack : ReplyKind::Damaged});
        if (c.whole) {
            // The reply counts channels from one and the image from zero: "07" is stored as 6.
            EXPECT_EQ(p.image.alarmInputChannel[0], std::stoi(c.digits.substr(0, 2)) - 1);
        } else {
            EXPECT_EQ(p.image, before);
        }
    }
}

// The same damaged line comes in by both ways, as a serial reply and as a TCP chunk; the style of
// the box has to follow the edition and not the link.
TEST(ReadBackReplies, TheDamagedBoxIsEachProgramsErrorBoxOnEveryLink) {
    struct Case {
        const Edition* edition;
        bool tcp;
        BoxStyle style;
    };
    const Case cases[] = {
        {&kXrvsetEdition, false, boxes::kError},
        {&kXrvsetEdition, true, boxes::kError},
        {&kXrvnetEdition, false, boxes::kNetError},
        {&kXrvnetEdition, true, boxes::kNetError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edition->programName) + (c.tcp ? " tcp" : " serial"));
        Program p(*c.edition);
        if (c.tcp) {
            handleTcpChunk(p.session, "SP0112\r\n");
        } else {
            p.reply("SP0112\r\n");
        }
        // "SP0112" names pattern 01 and brings one entry, 12, of its 32. Taking what is there
        // would turn this 3 into 12.
        EXPECT_EQ(p.image.sequencePatterns[0][0], 3);
        ASSERT_EQ(p.notifier.boxes.size(), 1u);
        EXPECT_EQ(p.notifier.boxes[0].style, c.style);
        EXPECT_EQ(p.notifier.boxes[0].text,
                  std::string(kDamagedReplyText) + "\nシーケンス・パターン01");
    }
}

// As an error reply does: the run sends nothing more, and the one box is the reply's.
TEST(ReadBackReplies, ADamagedReplyStopsTheReadBackRunAtItsNextTick) {
    struct Case {
        const Edition* edition;
        std::function<void(Program&, const std::string&)> deliver;
    };
    const Case cases[] = {
        {&kXrvsetEdition, [](Program& p, const std::string& line) { p.reply(line); }},
        {&kXrvnetEdition,
         [](Program& p, const std::string& line) { handleTcpChunk(p.session, line); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition->programName);
        Program p(*c.edition);
        ReadBackRun run(p.session);
        ASSERT_TRUE(run.start());
        run.tick();
        c.deliver(p, "SP01" + repeat("07", 32) + "\r\n");
        run.tick();
        c.deliver(p, "SP0212\r\n");
        run.tick();
        run.tick();
        EXPECT_FALSE(run.running());
        EXPECT_TRUE(run.progress().closeEnabled);
        EXPECT_EQ(p.link.serial, (std::vector<std::string>{"RSP01\r\n", "RSP02\r\n"}));
        EXPECT_EQ(p.image.sequencePatterns[0][0], 7);
        EXPECT_EQ(p.image.sequencePatterns[1][0], 3);
        EXPECT_EQ(p.notifier.texts(),
                  std::vector<std::string>{std::string(kDamagedReplyText) +
                                           "\nステップ 2（シーケンス・パターン02）で中断しました。"});
    }
}

TEST(AnswersRequest, AReadBackRequestIsAnsweredOnlyByItsOwnMnemonicAndNumber) {
    struct Case {
        std::string request;
        std::string reply;
        bool answers;
    };
    const std::string sp01 = "SP01" + repeat("05", 32) + "\r\n";
    // Short mnemonics begin longer ones, so a plain prefix match would fail here: "ADT10" starts
    // with the "AD" that "RAD" asks for, and "CTI" with the "CT" of "RCT06". The number counts
    // too: "OP05" answers the bare "ROP", which asks for the current pattern, but not "ROP07".
    const Case cases[] = {
        {"RSP01\r\n", sp01, true},
        {"RSP01\r\n", "SP0112\r\n", true},  // its answer, though damaged
        {"RSP02\r\n", sp01, false},
        {"RSP01\r\n", "E3\r\n", false},
        {"RAD\r\n", "ADON\r\n", true},
        {"RAD\r\n", "ADT10\r\n", false},
        {"RADT\r\n", "ADT10\r\n", true},
        {"RPM\r\n", "PMOF\r\n", true},
        {"RPM\r\n", "E3\r\n", false},
        {"RPM\r\n", "ADT10\r\n", false},
        {"RPM\r\n", "GO\r\n", false},
        {"RCT06\r\n", "CT06" + repeat("2121", 14) + "\r\n", true},
        {"RCT06\r\n", "CT07" + repeat("2121", 14) + "\r\n", false},
        {"RCT06\r\n", "CTI" + repeat("N", 32) + "\r\n", false},
        {"RCTI\r\n", "CTI" + repeat("N", 32) + "\r\n", true},
        {"RCTAT\r\n", "CTAT07\r\n", true},
        {"RCTAT\r\n", "CTAB07\r\n", false},
        {"ROP\r\n", "OP05\r\n", true},
        {"ROP\r\n", "OPFR\r\n", true},
        {"ROP07\r\n", "OP07" + repeat("I01", 16) + "\r\n", true},
        {"ROP07\r\n", "OP05\r\n", false},
        {"ROCD\r\n", "OCD" + numbers(1, 16) + "\r\n", true},
        {"ROCD\r\n", "OSI01" + repeat("I01", 15) + "\r\n", false},
        {"ROS\r\n", "OSI01" + repeat("I01", 15) + "\r\n", true},
        {"ROS\r\n", "OCD" + numbers(1, 16) + "\r\n", false},
        {"RAD", "ADON", true},  // without line ends
        // A setting command is answered by whatever comes.
        {"PMON\r\n", "GO\r\n", true},
        {"PMON\r\n", "E3\r\n", true},
        {"ADT05\r\n", "ADT10\r\n", true},
    };
    Program p;
    for (const Case& c : cases) {
        EXPECT_EQ(answersRequest(p.session, c.request, c.reply), c.answers)
            << c.request << " / " << c.reply;
    }
}

// XRVNET's answer wait also ends on a reply any command can get, but never on another item's.
TEST(AnswerWait, EndsOnTheOwnReplyAndOnErrorsButNotOnAnotherItemsReply) {
    // The field is wider than "answers" in the test above: "E3" does not answer "RPM", yet it ends
    // the wait.
    struct Case {
        std::string request, reply;
        bool ends;
    };
    // Another item's reply must leave the wait open, or the late answer to "RSP01" would pass for
    // the answer to "RSP02".
    const Case cases[] = {
        {"RSP01\r\n", "SP01" + repeat("03", 32) + "\r\n", true},
        {"RSP02\r\n", "SP01" + repeat("03", 32) + "\r\n", false},  // a late answer
        {"RPM\r\n", "ADT10\r\n", false},
        {"RAD\r\n", "ADT10\r\n", false},
        {"ROCD\r\n", "OSI01" + repeat("I01", 15) + "\r\n", false},
        {"RPM\r\n", "E3\r\n", true},  // the switcher refused the request
        {"ROS\r\n", "E2\r\n", true},
        {"RPM\r\n", "MENU\r\n", true},
        {"RSP01\r\n", "SP0\r\n", true},  // its own reply, damaged: told at once
        {"PMON\r\n", "SP01" + repeat("03", 32) + "\r\n", true},
    };
    Program p;
    for (const Case& c : cases) {
        EXPECT_EQ(endsAnswerWait(p.session, c.request, c.reply), c.ends)
            << c.request << " / " << c.reply;
    }
}

}  // namespace
}  // namespace xrv::testing
