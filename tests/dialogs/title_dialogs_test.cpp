/*
 * Drives the title dialogs through their real widgets and holds three views against each other:
 * what the widgets show, what the fixture's image stores, and which lines reach the recording
 * link. Every test builds its own SessionFixture, fills image and work first, and only then
 * constructs the dialog on a DialogEnv, because the opening state is part of what is checked.
 * Input arrives as key events, input method commits or pastes, since each takes a different way
 * into the field. The modified flag separates edits by the user from fields the dialog fills
 * itself.
 */
#include <QTest>

#include "catalogue/timed_run.h"
#include "core/title_codec.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/japanese_look.h"
#include "dialogs/message_box.h"
#include "dialogs/title_dialog.h"
#include "dialogs/title_text.h"
#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"
#include "typing.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::commit;
using testing::paste;
using testing::SessionFixture;
using testing::type;

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The wire codes of `n` full-width spaces.
std::string spaceCodes(int n) {
    // Four hex digits make one character, so n = 13 gives 52 digits. Together with one visible
    // character that is a full title of 14 characters.
    std::string out;
    for (int k = 0; k < n; ++k) out += "2121";
    return out;
}

// QtTest runs each private slot as one test. A slot whose name ends in _data runs before its
// namesake and supplies the rows that QFETCH reads there.
class TitleDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnThePageOfTheSelectedInput() {
        SessionFixture f;
        // Selections count from 0 while the list and the grid show numbers from 1, so 19 is the
        // entry "20" and the cell "in20".
        f.work.selections.input = 19;
        f.image.titles[19].bytes = "\x93\x8C\x8B\x9E";  // 東京
        f.image.titles[16].bytes = "\x82\xA0";          // あ
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.channelList()->count(), 32);
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("20"));
        QCOMPARE(dialog.titleField()->text(), u("東京"));
        // The grid shows one page of 16. Index 19 lies on the second page, which starts at index
        // 16, so cell 0 is input 17 and cell 3 is 16 + 3 = 19, input 20.
        const QStringList cells = dialog.grid()->cells();
        QCOMPARE(cells.size(), 16);
        QCOMPARE(cells[0], u("in17=あ"));
        QCOMPARE(cells[3], u("in20=東京"));
        QCOMPARE(cells[15], u("in32="));
        QCOMPARE(dialog.grid()->columnWidth(), 320);
        QCOMPARE(dialog.windowTitle(), u("タイトル設定 File Name "));
        QCOMPARE(dialog.setAllButton()->text(), u("全ch.設定"));
        QCOMPARE(dialog.runTimer().interval(), 250);
        QCOMPARE(dialog.font(), fixedTitleFont());
        // Opening the dialog fills the field and the grid, and none of that may count as an edit.
        QCOMPARE(f.work.modified, 0);
    }

    void typingStoresTheCodePage932BytesAtOnce() {
        SessionFixture f;
        f.image.titles[1].bytes = "\x82\xA0";
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        commit(dialog.titleField(), u("漢ひカＡ１"));
        // The commit above brings five characters in one event, while this sends one key event per
        // character. The plain space is widened to the two-byte space 81 40 before it is stored.
        type(dialog.titleField(), u(" 字"));
        // Seven characters at two bytes each make 14 bytes. No padding is stored in the image;
        // filling up with spaces happens when a title is sent.
        QCOMPARE(f.image.titles[0].bytes,
                 std::string("\x8A\xBF\x82\xD0\x83\x4A\x82\x60\x82\x50\x81\x40\x8E\x9A"));
        QCOMPARE(dialog.titleField()->text(), u("漢ひカＡ１　字"));  // the space as stored
        QCOMPARE(dialog.grid()->cells()[0], u("in01=漢ひカＡ１　字"));
        // A flag and not a counter: one commit and two key presses have changed the title by now,
        // yet the value is 1.
        QCOMPARE(f.work.modified, 1);

        // Cleared so that the check after the channel change sees only what that change does.
        f.work.modified = 0;
        choose(dialog.channelList(), 1);
        QCOMPARE(f.work.selections.input, 1);
        QCOMPARE(dialog.titleField()->text(), u("あ"));
        QCOMPARE(f.work.modified, 0);  // filling the field is no edit
        QCOMPARE(f.image.titles[1].bytes, std::string("\x82\xA0"));
    }

    // What a title cannot hold never reaches the field or the image.
    void fieldTakesOnlyWhatATitleCanHold_data() {
        // A title holds 28 bytes, which is 14 two-byte characters. Each row gives the text already
        // in the field, the text pasted behind it, and what must then be shown.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("tab") << u("あ") << u("\t字") << u("あ　字");
        QTest::newRow("line breaks") << u("あ") << u("\r\n") << u("あ　　");
        // One character that is not allowed refuses the whole paste: the valid one in front of it
        // is dropped too.
        QTest::newRow("control character") << u("あ") << u("字\x01") << u("あ");
        QTest::newRow("delete character") << u("あ") << u("\x7F") << u("あ");
        QTest::newRow("outside code page 932") << u("あ") << u("é") << u("あ");
        // Fourteen characters already use 28 bytes, and a fifteenth would need 30.
        QTest::newRow("fifteenth character")
            << QString(14, QChar(0x4E9C)) << u("亜") << QString(14, QChar(0x4E9C));
        // Thirteen wide characters and one narrow one use 13 * 2 + 1 = 27 bytes. A one-byte space
        // would still fit, but a space is stored as two bytes, which makes 29, so it is refused.
        QTest::newRow("space beyond 28 bytes")
            << QString(13, QChar(0x4E9C)) + 'A' << u(" ") << QString(13, QChar(0x4E9C)) + 'A';
        QTest::newRow("half-width kept") << u("あ") << u("ｱA") << u("あｱA");
    }
    void fieldTakesOnlyWhatATitleCanHold() {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        // The starting text passes through the same checks as the paste, so every "before" value
        // has to be a title the field accepts.
        commit(dialog.titleField(), before);
        paste(dialog.titleField(), pasted);
        QCOMPARE(dialog.titleField()->text(), shown);
        QCOMPARE(dialog.grid()->cells()[0], "in01=" + shown);
        // Reads the stored bytes back as text, so that a field showing one thing while the image
        // holds another fails here.
        QCOMPARE(titleText(f.image.titles[0]), shown);
    }

    void typedControlKeysAndRefusedCharactersLeaveTheTitle() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        commit(dialog.titleField(), u("あい"));
        // Puts the cursor between the two characters. The refused commit that follows must leave
        // it there: had it jumped to the end, the last character typed would come out third
        // instead of second.
        QTest::keyClick(dialog.titleField(), Qt::Key_Left);
        // Sent as a commit because this character is a surrogate pair, which type() would split
        // into two key events.
        commit(dialog.titleField(), u("😀"));
        type(dialog.titleField(), u("う"));
        QCOMPARE(dialog.titleField()->text(), u("あうい"));
        QCOMPARE(f.image.titles[0].bytes, std::string("\x82\xA0\x82\xA4\x82\xA2"));
    }

    void setAllSendsOneTitlePerInputAndRefusesToClose() {
        Edition edition = kXrvsetEdition;
        // The first test finds the timer at 250 ms, where 32 steps would take 8 seconds. Two
        // milliseconds keep the run well inside the 10 second bound below.
        edition.titleSetAllMs = 2;
        SessionFixture f(edition);
        f.answerRunLines();
        // Half-width letters make a title that cannot be sent, so input 4 is the one refused
        // during the run.
        f.image.titles[3].bytes = "AB";
        f.image.titles[31].bytes = "\x8E\x9A";
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        QStringList progress;
        std::vector<std::size_t> sent;
        // Slots of one signal run in the order they were connected, so this one runs after the
        // dialog has taken its step. That is why the first entry in sent is already 1.
        connect(&dialog.runTimer(), &QTimer::timeout, &dialog, [&] {
            progress << dialog.progressField()->text();
            sent.push_back(f.link.serial.size());
            // The last step ends the run, and the buttons are enabled again by then. Its progress
            // and count are recorded above, but the checks for a running state no longer apply.
            if (!dialog.runActive()) return;
            // Inside the lambda a failing QVERIFY marks the test as failed but returns only from
            // the lambda, so the run itself goes on to its end.
            QVERIFY(!dialog.okButton()->isEnabled());
            QVERIFY(!dialog.closeButton()->isEnabled());
            // Escape, close(), reject() and accept() are separate ways out of a QDialog, and each
            // of them has to be held back while the run is active.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.close());
            dialog.reject();
            dialog.accept();
            dialog.setButton()->click();  // ignored while the run is under way
        });
        dialog.setAllButton()->click();
        QVERIFY(dialog.runActive());
        QVERIFY(QTest::qWaitFor([&] { return !dialog.runActive(); }, 10000));
        QVERIFY(dialog.isVisible());
        QCOMPARE(f.link.serial.size(), std::size_t{31});
        for (int n = 1; n <= 32; ++n) {
            // Input 4 was not sent, so the field keeps the last step.
            QCOMPARE(progress[n - 1], QString::number(n));
            // The refused step adds nothing: the count is 3 after step 3, still 3 after step 4, 4
            // after step 5 and 31 after step 32.
            QCOMPARE(sent[n - 1], std::size_t(n < 4 ? n : n - 1));  // input 4 sends nothing
        }
        for (std::size_t k = 0; k < f.link.serial.size(); ++k) {
            // Maps a position among the sent lines to its input, stepping over input 4: k = 2 is
            // input 3, k = 3 is input 5 and k = 30 is input 32.
            const int input = static_cast<int>(k < 3 ? k + 1 : k + 2);
            QCOMPARE(f.link.serial[k].substr(0, 4), "CT" + twoDigits(input));
        }
        // The line for input 32 carries its one stored character as 3B7A and then 13 spaces, which
        // brings it to the full 14 characters.
        QCOMPARE(f.link.serial[30], "CT323B7A" + spaceCodes(13) + "\r\n");
        // Two boxes are expected: the refusal itself, and a second one that says the run was not
        // carried out in full and repeats the refusal with its input.
        QCOMPARE(f.notifier.texts(),
                 (std::vector<std::string>{std::string(kTitleRefusedText) + "\n入力04",
                                           std::string(kNotCarriedOutText) + "\n\n" +
                                               std::string(kTitleRefusedText) + "\n入力04"}));
        QVERIFY(dialog.okButton()->isEnabled());
        QVERIFY(dialog.closeButton()->isEnabled());
        dialog.closeButton()->click();
        QVERIFY(!dialog.isVisible());
    }

    void setAllOverTcpWithoutConnectionIsRefused() {
        SessionFixture f;
        f.work.interfaceKind = kInterfaceTcp;
        DialogEnv env{f.session, {}, {}};
        TitleDialog dialog(env, nullptr);
        dialog.show();
        dialog.setAllButton()->click();
        // The missing connection is noticed before any step, so there is a single box and not one
        // for each input.
        QVERIFY(!dialog.runActive());
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
        QVERIFY(f.link.tcp.empty());
    }
};

// Points at entry 0 of the table that belongs to the kind, so a test can index it by zero-based
// channel. The pointer is borrowed from the image and lasts no longer than it.
std::int32_t* tableOf(SettingsImage& image, ChannelValueKind kind) {
    switch (kind) {
        case ChannelValueKind::InputTitleDisplay:
            return image.inputTitleDisplay.data();
        case ChannelValueKind::OutputTitleDisplay:
            return image.outputTitleDisplay.data();
        case ChannelValueKind::TitlePosition:
            return image.inputTitlePosition.data();
        case ChannelValueKind::InputCalendarDisplay:
            return image.inputCalendarDisplay.data();
        case ChannelValueKind::OutputCalendarDisplay:
            return image.outputCalendarDisplay.data();
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, which
    // lets the compiler warn when a new kind has no case.
    return nullptr;
}

// Needs a list whose direct parent is the QGroupBox, since the cast gives null for any other
// parent.
QString groupTitle(QWidget* list) {
    return qobject_cast<QGroupBox*>(list->parentWidget())->title();
}

// The five per-channel dialogs are one widget class fed by the catalogue's data.
class ChannelValueDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void listsWriteTheImageAndRedrawTheGrid_data() {
        // Kinds travel as int because a test column needs a type known to Qt's meta type system.
        // The test casts them back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("covered");  // the entries Same sets
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("valueCaption");
        QTest::addColumn<int>("pitch");
        QTest::addColumn<QString>("firstCells");  // cell 1 held 1, cell 3 held 0
        QTest::addColumn<QString>("line");        // after Same chose the first entry
        const QStringList onOff{"OFF", "ON"};
        QTest::newRow("input titles, XRV-B")
            << int(ChannelValueKind::InputTitleDisplay) << 1 << 48 << 48 << onOff
            << u("入力タイトル File Name ") << "Display" << 120 << "in01=ON|in03=OFF"
            << "CTI" + QString(48, 'F') + "\r\n";
        // Outputs show 16 channels while Same writes 32 entries, so the two columns differ here.
        // The line that is sent carries one letter per shown channel, which makes 16.
        QTest::newRow("output titles")
            << int(ChannelValueKind::OutputTitleDisplay) << 0 << 16 << 32 << onOff
            << u("出力タイトル File Name ") << "Display" << 160 << "out01=ON|out03=OFF"
            << "CTO" + QString(16, 'F') + "\r\n";
        QTest::newRow("title position, XRV-C")
            << int(ChannelValueKind::TitlePosition) << 2 << 64 << 64
            << QStringList{u("ﾄｯﾌﾟ"), u("ﾎﾞﾄﾑ")} << u("タイトル表示位置 File Name ") << "Position"
            << 76 << u("in01=ﾎﾞﾄﾑ |in03=ﾄｯﾌﾟ ") << "CTPI" + QString(64, 'T') + "\r\n";
        QTest::newRow("input calendar, XRV-A")
            << int(ChannelValueKind::InputCalendarDisplay) << 0 << 32 << 32 << onOff
            << u("入力カレンダ File Name ") << "Display" << 160 << "in01=ON|in03=OFF"
            << "TSI" + QString(32, 'F') + "\r\n";
        QTest::newRow("output calendar")
            << int(ChannelValueKind::OutputCalendarDisplay) << 1 << 16 << 32 << onOff
            << u("出力カレンダ File Name ") << "Display" << 160 << "out01=ON |out03=OFF"
            << "TSO" + QString(16, 'F') + "\r\n";
    }
    void listsWriteTheImageAndRedrawTheGrid() {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(int, channels);
        QFETCH(int, covered);
        QFETCH(QStringList, entries);
        QFETCH(QString, caption);
        QFETCH(QString, valueCaption);
        QFETCH(int, pitch);
        QFETCH(QString, firstCells);
        QFETCH(QString, line);
        const auto which = static_cast<ChannelValueKind>(kind);
        SessionFixture f(kXrvsetEdition, model);
        std::int32_t* table = tableOf(f.image, which);
        // Only the output kinds show 16 channels, so the count tells which of the two selections
        // the dialog follows.
        const bool perInput = channels != 16;
        (perInput ? f.work.selections.input : f.work.selections.outputChannel) = 2;
        // Makes channel 3, the one selected at opening, differ from the others, which hold 1. A
        // dialog reading the wrong channel would then show the wrong entry.
        table[2] = 0;
        // Declared outside the inner block, so that it and the fixture outlive the first dialog.
        // What the reopened dialog remembers must therefore come from state kept outside the
        // widget.
        DialogEnv env{f.session, {}, {}};
        {
            ChannelValueDialog dialog(env, which, nullptr);
            dialog.show();
            QCOMPARE(dialog.windowTitle(), caption);
            QCOMPARE(dialog.channelList()->count(), channels);
            QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("03"));
            QCOMPARE(groupTitle(dialog.valueList()), valueCaption);
            QCOMPARE(groupTitle(dialog.sameList()), "Same " + valueCaption.toLower());
            for (QComboBox* list : {dialog.valueList(), dialog.sameList()}) {
                QCOMPARE(list->count(), 2);
                QCOMPARE(list->itemText(0), entries[0]);
                QCOMPARE(list->itemText(1), entries[1]);
            }
            QCOMPARE(dialog.valueList()->currentIndex(), 0);
            // The Same list opens on its second entry although the selected channel holds 0: it
            // does not follow the channel's value.
            QCOMPARE(dialog.sameList()->currentIndex(), 1);
            QCOMPARE(dialog.grid()->cells().size(), channels);
            QCOMPARE(dialog.grid()->columnWidth(), pitch);
            QCOMPARE(dialog.grid()->cells()[0] + '|' + dialog.grid()->cells()[2], firstCells);

            choose(dialog.channelList(), 0);
            QCOMPARE(dialog.valueList()->currentIndex(), 1);
            QCOMPARE(f.work.modified, 0);  // choosing a channel is no edit
            choose(dialog.valueList(), 0);
            QCOMPARE(table[0], 0);
            QCOMPARE(f.work.modified, 1);
            // Cell 3 already shows the first entry, so it is the pattern for cell 1: "in03=OFF"
            // with the number exchanged becomes "in01=OFF".
            QCOMPARE(dialog.grid()->cells()[0], firstCells.section('|', 1).replace("03", "01"));

            choose(dialog.channelList(), channels - 1);
            QCOMPARE(dialog.valueList()->currentIndex(), 1);
            choose(dialog.sameList(), 0);
            for (int k = 0; k < covered; ++k) QCOMPARE(table[k], 0);
            // With 32 or 48 entries covered, the next one must keep its 1. The row covering 64
            // skips this, and so do the outputs.
            if (covered < 64 && perInput) QCOMPARE(table[covered], 1);  // beyond the model
            QCOMPARE(dialog.valueList()->currentIndex(), 0);
            const QString firstEntryCell = firstCells.section('|', 1).section('=', 1);
            QVERIFY(dialog.grid()->cells().last().endsWith('=' + firstEntryCell));

            // One press sends the whole table as a single line, with one letter per channel.
            dialog.setButton()->click();
            QCOMPARE(f.link.serial.size(), std::size_t{1});
            QCOMPARE(QString::fromStdString(f.link.serial[0]), line);
            dialog.closeButton()->click();
        }
        ChannelValueDialog reopened(env, which, nullptr);
        reopened.show();
        QCOMPARE(reopened.sameList()->currentIndex(), 0);  // XRVSET remembers the Same choice
        QCOMPARE(reopened.channelList()->currentIndex(), channels - 1);
    }
};

class FinePositionDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void eachRowHasItsListAndItsSet() {
        SessionFixture f;
        // Stored values run from 0 to 15 and the lists show 1 to 16, so a stored 3 appears as "4".
        f.image.titleFineBottom = 3;
        DialogEnv env{f.session, {}, {}};
        FinePositionDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u("タイトル表示位置微調整 File Name "));
        QCOMPARE(groupTitle(dialog.topList()), u("ﾄｯﾌﾟ"));
        QCOMPARE(groupTitle(dialog.bottomList()), u("ﾎﾞﾄﾑ"));
        QCOMPARE(dialog.topList()->count(), 16);
        QCOMPARE(dialog.topList()->itemText(0), QStringLiteral("1"));
        QCOMPARE(dialog.topList()->currentText(), QStringLiteral("8"));
        QCOMPARE(dialog.bottomList()->currentText(), QStringLiteral("4"));
        // The accessor gives a null pointer when the dialog has no common button, so callers have
        // to test it before use.
        QVERIFY(!dialog.setButton());  // each row has its own
        QVERIFY(!dialog.slaveList()->isEnabled());

        choose(dialog.topList(), 0);
        QCOMPARE(f.image.titleFineTop, 0);
        QCOMPARE(f.work.modified, 1);
        choose(dialog.bottomList(), 15);
        QCOMPARE(f.image.titleFineBottom, 15);
        // Pressed in the opposite order to the rows, which shows that each button sends its own
        // line at once. The numbers on the wire count from 1: 15 goes out as 16 and 0 as 01.
        dialog.bottomSetButton()->click();
        dialog.topSetButton()->click();
        QCOMPARE(f.link.serial, (std::vector<std::string>{"CTAB16\r\n", "CTAT01\r\n"}));
        dialog.okButton()->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(f.link.serial.size(), std::size_t{2});  // OK sends nothing
    }

    void narrowDialogGrowsToShowItsCaption() {
        SessionFixture f;
        // Set before the dialog is built. The path makes the caption longer than the dialog's few
        // widgets would need.
        f.work.filePath = "/data/hall.dat";
        DialogEnv env{f.session, {}, {}};
        FinePositionDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), u("タイトル表示位置微調整 File Name /data/hall.dat"));
        QVERIFY(dialog.width() >= titleBarWidth(dialog, dialog.windowTitle()));
    }
};

// The classes above use Q_OBJECT in a source file, so the moc include at the end has to stay below
// them; without it their meta objects would be missing at link time.
XRV_REGISTER_TEST(TitleDialogTest);
XRV_REGISTER_TEST(ChannelValueDialogTest);
XRV_REGISTER_TEST(FinePositionDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "title_dialogs_test.moc"
