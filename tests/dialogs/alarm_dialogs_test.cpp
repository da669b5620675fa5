/*
 * Drives the alarm dialogs through their own lists and buttons and checks three results: the
 * settings image, the text on screen and the lines sent over the recorded serial link. A choice in
 * a list writes the image at once and marks it modified, while a line goes out only when a Set
 * button is clicked. List entries and stored values count from 0, but channels, connectors and
 * durations are shown and sent counting from 1. The heading test works on pixels and font widths
 * instead, because the two editions build their headings differently.
 */
#include "dialogs/alarm_dialogs.h"

#include <QLabel>
#include <QTest>

#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::SessionFixture;
using Item = AlarmSettingsDialog::Item;
using Kind = AlarmFlagsDialog::Kind;

// Builds the expected lines, which repeat one group per channel or connector. A count of zero or
// less gives an empty string.
std::string repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// The order matters: the expected texts and the expected sent lines below are both written in it.
constexpr Item kItems[] = {Item::Polarity, Item::Duration, Item::Display, Item::Buzzer,
                           Item::Return};

class AlarmSettingsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheStoredValuesAndListsWriteThem() {
        SessionFixture f;
        f.image.alarmPolarity = 1;
        f.image.alarmDuration = 98;
        f.image.alarmDisplay = 0;
        DialogEnv env{f.session, {}, {}};
        AlarmSettingsDialog dialog(env, nullptr);
        dialog.show();
        QStringList shown;
        for (Item item : kItems) shown << dialog.list(item)->currentText();
        // Polarity 1 reads BREAK, the stored duration 98 reads 99 and display 0 reads OFF. Buzzer
        // and return were not set here, so their ON comes from the fixture's values.
        QCOMPARE(shown, (QStringList{"BREAK", "99", "OFF", "ON", "ON"}));
        QCOMPARE(dialog.list(Item::Duration)->count(), 99);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("アラーム設定 File Name "));
        QVERIFY(dialog.okButton());
        QVERIFY(!dialog.setButton());  // each group has its own

        choose(dialog.list(Item::Display), 0);  // already OFF: no edit
        QCOMPARE(f.work.modified, 0);
        // Entry 0 is stored as 0 but stands for 1, hence ADT01 in the line sent below.
        choose(dialog.list(Item::Duration), 0);
        QCOMPARE(f.image.alarmDuration, 0);
        QCOMPARE(f.work.modified, 1);
        dialog.itemSetButton(Item::Duration)->click();
        // Just the one line: the duration's button sends neither the other items nor the edit made
        // above.
        QCOMPARE(f.link.serial, std::vector<std::string>{"ADT01\r\n"});
    }

    void eachSetSendsItsItem() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        AlarmSettingsDialog dialog(env, nullptr);
        dialog.show();
        for (Item item : kItems) dialog.itemSetButton(item)->click();
        // One line per click, in the order of kItems, from the values the fixture starts with.
        // ADT10 matches a stored duration of 9.
        QCOMPARE(f.link.serial, (std::vector<std::string>{"AIPM\r\n", "ADT10\r\n", "ADON\r\n",
                                                          "ABOON\r\n", "ARON\r\n"}));
    }
};

class AlarmInputDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void connectorChannelAndSameWriteTheImageAndRedrawTheGrid() {
        SessionFixture f(kXrvsetEdition, 1);
        // Stored from 0, so the channel list opens on 10. It shows this remembered channel until a
        // connector is chosen, and then follows that connector's entry in the image.
        f.work.selections.alarmChannel = 9;
        DialogEnv env{f.session, {}, {}};
        AlarmInputDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.channelList()->count(), 48);
        QCOMPARE(dialog.connectorList()->count(), 32);
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("10"));
        QCOMPARE(dialog.grid()->cells().size(), 32);
        // In the starting image connector n takes channel n, which is also why choosing connector
        // entry 4 brings up channel 05.
        QCOMPARE(dialog.grid()->cells()[31], QStringLiteral("No.32=ch.32"));
        QCOMPARE(dialog.grid()->cellOrigin(8), QPoint(170, 16));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("アラーム入力チャンネル設定 File Name "));

        choose(dialog.connectorList(), 4);
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("05"));
        choose(dialog.channelList(), 39);
        // Entry 39 is channel 40. It goes to the connector chosen before, index 4, which the grid
        // shows as No.05.
        QCOMPARE(f.image.alarmInputChannel[4], 39);
        QCOMPARE(dialog.grid()->cells()[4], QStringLiteral("No.05=ch.40"));
        QCOMPARE(f.work.modified, 1);
        dialog.setButton()->click();
        // The line is AIN followed by two digits per connector, so the connector at index 4 starts
        // at 3 + 4 * 2 = 11.
        QCOMPARE(f.link.serial.at(0).substr(11, 2), std::string("40"));

        // One choice here overwrites all 32 connectors, including the channel 40 set above. Entry
        // 2 is stored as 2 and sent as 03.
        choose(dialog.sameChannelList(), 2);
        for (int c : f.image.alarmInputChannel) QCOMPARE(c, 2);
        QCOMPARE(dialog.grid()->cells()[17], QStringLiteral("No.18=ch.03"));
        dialog.setButton()->click();
        QCOMPARE(f.link.serial.at(1), "AIN" + repeat("03", 32) + "\r\n");
    }

    void reopensOnTheRememberedConnectorAndSame() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        {
            // Lives in its own block so that it is gone before the second dialog is built; what
            // that one remembers must come from the session.
            AlarmInputDialog dialog(env, nullptr);
            dialog.show();
            choose(dialog.connectorList(), 6);
            choose(dialog.sameChannelList(), 5);
            // Comes after the Same choice, which writes 5 to each connector and would otherwise
            // replace this 8. The two lists therefore reopen on different channels, 09 and 06.
            choose(dialog.channelList(), 8);
            dialog.closeButton()->click();
        }
        AlarmInputDialog reopened(env, nullptr);
        reopened.show();
        QCOMPARE(reopened.connectorList()->currentText(), QStringLiteral("07"));
        QCOMPARE(reopened.channelList()->currentText(), QStringLiteral("09"));
        QCOMPARE(reopened.sameChannelList()->currentText(), QStringLiteral("06"));
    }
};

class AlarmFlagsDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void listsGridAndLineFollowTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("cell");  // channel 1 with its second flag turned on
        QTest::addColumn<QString>("line");
        // The line has one letter per flag, N for ON and F for OFF, channel after channel. With
        // its second flag on, channel 1 gives NNFF and the other 31 channels stay NFFF.
        QTest::newRow("outputs") << int(Kind::Outputs)
                                 << QStringList{"Output1", "Output2", "Output3", "Output4"}
                                 << "アラーム出力チャンネル設定 File Name "
                                 << "ch.01=ON ON OFF OFF "
                                 << QString::fromStdString("AOMNNFF" + repeat("NFFF", 31) + "\r\n");
        // Six flags per channel instead of four. Here ON is padded to the width of OFF in the cell
        // text, while the outputs cell above has a single space after it.
        QTest::newRow("terminals")
            << int(Kind::Terminals)
            << QStringList{"Signal1", "Signal2", "Signal3", "Signal4", "Signal5", "Signal6"}
            << "アラーム出力端子設定 File Name "
            << "ch.01=ON  ON  OFF OFF OFF OFF "
            << QString::fromStdString("AOSNNFFFF" + repeat("NFFFFF", 31) + "\r\n");
    }
    void listsGridAndLineFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QFETCH(QString, caption);
        QFETCH(QString, cell);
        QFETCH(QString, line);
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        AlarmFlagsDialog dialog(env, Kind(kind), nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), caption);
        QStringList shownCaptions;
        for (int k = 0; k < dialog.flagCount(); ++k) {
            // The caption is read from the group box directly around the list. If another widget
            // came between them, the cast would give null and title() would be called on it.
            shownCaptions << qobject_cast<QGroupBox*>(dialog.flagList(k)->parentWidget())->title();
        }
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(dialog.flagList(0)->currentText(), QStringLiteral("ON"));
        QCOMPARE(dialog.flagList(1)->currentText(), QStringLiteral("OFF"));
        const GridGeometry& geometry = dialog.grid()->geometry();
        QCOMPARE(geometry.headings.count, captions.size());
        // Cell 8 opens the second column, so it sits at the height of the first row and further
        // right.
        QCOMPARE(dialog.grid()->cellOrigin(8), QPoint(330, 26));

        // The second list belongs to flag index 1, and its entry 1 is ON; the first flag is ON
        // already, so the cell then begins with two ONs.
        choose(dialog.flagList(1), 1);
        QCOMPARE(dialog.grid()->cells()[0], cell);
        QCOMPARE(f.work.modified, 1);
        dialog.setButton()->click();
        QCOMPARE(f.link.serial, std::vector<std::string>{line.toStdString()});
    }

    // Heading k stands over the k-th value of every cell of its column, as the cell font
    // draws it: XRVSET's drawn in the grid, XRVNET's as labels over the text fields.
    void headingsStandOverTheirValues_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<int>("kind");
        QTest::newRow("XRVSET outputs") << false << int(Kind::Outputs);
        QTest::newRow("XRVSET terminals") << false << int(Kind::Terminals);
        QTest::newRow("XRVNET outputs") << true << int(Kind::Outputs);
        QTest::newRow("XRVNET terminals") << true << int(Kind::Terminals);
    }
    void headingsStandOverTheirValues() {
        QFETCH(bool, net);
        QFETCH(int, kind);
        SessionFixture f(net ? kXrvnetEdition : kXrvsetEdition);
        // With all flags OFF each value is three letters and a space, for outputs as well. An ON
        // in the outputs text is shorter and would shift the values after it away from the offsets
        // used below.
        for (auto& flags : f.image.alarmOutputs) flags.fill(0);
        for (auto& flags : f.image.alarmTerminals) flags.fill(0);
        DialogEnv env{f.session, {}, {}};
        AlarmFlagsDialog dialog(env, Kind(kind), nullptr);
        dialog.show();
        ItemGrid* grid = dialog.grid();
        const QFontMetrics metrics = grid->fontMetrics();
        const int headingTop = grid->geometry().headings.y;
        const int cellTop = grid->cellOrigin(0).y();
        // Value k of cell i, in grid pixels.
        const auto value = [&](int i, int k) {
            const QString cell = grid->cells()[i];
            // Six characters of "ch.01=" come first, then four per value: value 1 starts at 10 and
            // value 5 at 26.
            const int start = 6 + 4 * k;
            // Measured from the text in front of it, not from a fixed character width, so it holds
            // for a proportional font too.
            const int left = grid->cellOrigin(i).x() + metrics.horizontalAdvance(cell.left(start));
            return std::pair{left, left + metrics.horizontalAdvance(cell.mid(start, 3))};
        };
        const int count = dialog.flagCount();
        // The heading row has to end above the first cell, or the two would overlap.
        QVERIFY(headingTop + metrics.height() <= cellTop);
        if (net) {
            QList<QLabel*> headings;
            // Labels starting with "ch." are cell texts and are left out. The rest must be exactly
            // one heading per flag for each of the two columns.
            for (QLabel* label : grid->findChildren<QLabel*>())
                if (!label->text().startsWith("ch.")) headings << label;
            QCOMPARE(headings.size(), 2 * count);
            for (QLabel* heading : headings) {
                // A heading reads 1 for the first flag, so its text less one is the index of the
                // value below it.
                const int k = heading->text().toInt() - 1;
                // Anything left of cell 8 belongs to the first column, cells 0 to 7; the rest
                // belongs to cells 8 to 15.
                const int first = heading->x() < grid->cellOrigin(8).x() ? 0 : 8;
                const int centre = heading->x() + metrics.horizontalAdvance(heading->text()) / 2;
                for (int i = first; i < first + 8; ++i) {
                    const auto [left, right] = value(i, k);
                    QVERIFY2(left <= centre && centre <= right, qPrintable(heading->text()));
                }
                QCOMPARE(heading->y(), headingTop);
            }
            // The remaining checks look for drawn headings in the picture, which applies to the
            // XRVSET grid alone.
            return;
        }
        const QImage image = grid->grab().toImage();
        // True if pixel column x has something dark between the top of the headings and the first
        // cell. Grey levels of 160 and up count as background.
        const auto inked = [&](int x) {
            for (int y = headingTop; y < cellTop; ++y)
                if (qGray(image.pixel(x, y)) < 160) return true;
            return false;
        };
        for (int first : {0, 8}) {
            std::vector<std::pair<int, int>> values;
            for (int k = 0; k < count; ++k) values.push_back(value(first, k));
            // The last value of the other seven cells must lie exactly where the first cell has
            // it, so testing the headings against that first cell is enough.
            for (int i = first + 1; i < first + 8; ++i)
                QCOMPARE(value(i, count - 1), values.back());
            for (const auto& [left, right] : values) {
                bool any = false;
                for (int x = left; x < right; ++x) any = any || inked(x);
                QVERIFY(any);
            }
            // No ink of the heading row stands outside a value.
            for (int x = grid->cellOrigin(first).x() + 1; x < values.back().second + 40; ++x) {
                if (!inked(x)) continue;
                bool over = false;
                for (const auto& [left, right] : values) over = over || (left <= x && x < right);
                QVERIFY2(over, qPrintable(QString::number(x)));
            }
        }
    }

    void channelChoosesThePageAndShowsItsFlags() {
        SessionFixture f;
        f.image.alarmOutputs[19] = {0, 0, 1, 0};
        DialogEnv env{f.session, {}, {}};
        AlarmFlagsDialog dialog(env, Kind::Outputs, nullptr);
        dialog.show();
        choose(dialog.channelList(), 19);
        // A page holds 16 channels. Entry 19 is channel 20, on the page that starts with channel
        // 17, so it stands in cell 19 - 16 = 3.
        QCOMPARE(dialog.grid()->cells()[0].left(6), QStringLiteral("ch.17="));
        QCOMPARE(dialog.grid()->cells()[3], QStringLiteral("ch.20=OFF OFF ON OFF "));
        QCOMPARE(dialog.flagList(2)->currentText(), QStringLiteral("ON"));
        QCOMPARE(dialog.flagList(0)->currentText(), QStringLiteral("OFF"));
        // Entry 15 is the last one on the first page, so the grid has to turn back to channel 1.
        choose(dialog.channelList(), 15);
        QCOMPARE(dialog.grid()->cells()[0].left(6), QStringLiteral("ch.01="));
        // Looking through channels changes the lists and the grid but is not an edit.
        QCOMPARE(f.work.modified, 0);
        // The three per-channel alarm dialogs share the channel.
        AlarmFlagsDialog terminals(env, Kind::Terminals, nullptr);
        terminals.show();
        QCOMPARE(terminals.channelList()->currentText(), QStringLiteral("16"));
    }
};

XRV_REGISTER_TEST(AlarmSettingsDialogTest);
XRV_REGISTER_TEST(AlarmInputDialogTest);
XRV_REGISTER_TEST(AlarmFlagsDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "alarm_dialogs_test.moc"
