#include "dialogs/alarm_dialogs.h"

#include <QTest>

#include "session_fixture.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::SessionFixture;
using Item = AlarmSettingsDialog::Item;
using Kind = AlarmFlagsDialog::Kind;

std::string repeat(std::string_view part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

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
        QCOMPARE(shown, (QStringList{"BREAK", "99", "OFF", "ON", "ON"}));
        QCOMPARE(dialog.list(Item::Duration)->count(), 99);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("アラーム設定 File Name "));
        QVERIFY(dialog.okButton());
        QVERIFY(!dialog.setButton());  // each group has its own

        dialog.list(Item::Display)->setCurrentIndex(0);  // already OFF: no edit
        QCOMPARE(f.work.modified, 0);
        dialog.list(Item::Duration)->setCurrentIndex(0);
        QCOMPARE(f.image.alarmDuration, 0);
        QCOMPARE(f.work.modified, 1);
        dialog.itemSetButton(Item::Duration)->click();
        QCOMPARE(f.link.serial, std::vector<std::string>{"ADT01\r\n"});
    }

    void eachSetSendsItsItem() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        AlarmSettingsDialog dialog(env, nullptr);
        dialog.show();
        for (Item item : kItems) dialog.itemSetButton(item)->click();
        QCOMPARE(f.link.serial, (std::vector<std::string>{"AIPM\r\n", "ADT10\r\n", "ADON\r\n",
                                                          "ABOON\r\n", "ARON\r\n"}));
    }
};

class AlarmInputDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void connectorChannelAndSameWriteTheImageAndRedrawTheGrid() {
        SessionFixture f(kXrvsetEdition, 1);
        f.work.selections.alarmChannel = 9;
        DialogEnv env{f.session, {}, {}};
        AlarmInputDialog dialog(env, nullptr);
        dialog.show();
        QCOMPARE(dialog.channelList()->count(), 48);
        QCOMPARE(dialog.connectorList()->count(), 32);
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("10"));
        QCOMPARE(dialog.grid()->cells().size(), 32);
        QCOMPARE(dialog.grid()->cells()[31], QStringLiteral("No.32=ch.32"));
        QCOMPARE(dialog.grid()->cellOrigin(8), QPoint(170, 16));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("アラーム入力チャンネル設定 File Name "));

        dialog.connectorList()->setCurrentIndex(4);
        QCOMPARE(dialog.channelList()->currentText(), QStringLiteral("05"));
        dialog.channelList()->setCurrentIndex(39);
        QCOMPARE(f.image.alarmInputChannel[4], 39);
        QCOMPARE(dialog.grid()->cells()[4], QStringLiteral("No.05=ch.40"));
        QCOMPARE(f.work.modified, 1);
        dialog.setButton()->click();
        QCOMPARE(f.link.serial.at(0).substr(11, 2), std::string("40"));

        dialog.sameChannelList()->setCurrentIndex(2);
        for (int c : f.image.alarmInputChannel) QCOMPARE(c, 2);
        QCOMPARE(dialog.grid()->cells()[17], QStringLiteral("No.18=ch.03"));
        dialog.setButton()->click();
        QCOMPARE(f.link.serial.at(1), "AIN" + repeat("03", 32) + "\r\n");
    }

    void reopensOnTheRememberedConnectorAndSame() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        {
            AlarmInputDialog dialog(env, nullptr);
            dialog.show();
            dialog.connectorList()->setCurrentIndex(6);
            dialog.sameChannelList()->setCurrentIndex(5);
            dialog.channelList()->setCurrentIndex(8);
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
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("cell");  // channel 1 with its second flag turned on
        QTest::addColumn<QString>("line");
        QTest::newRow("outputs") << int(Kind::Outputs)
                                 << QStringList{"Output1", "Output2", "Output3", "Output4"}
                                 << "アラーム出力チャンネル設定 File Name "
                                 << "1    2    3    4"
                                 << "ch.01=ON ON OFF OFF "
                                 << QString::fromStdString("AOMNNFF" + repeat("NFFF", 31) + "\r\n");
        QTest::newRow("terminals")
            << int(Kind::Terminals)
            << QStringList{"Signal1", "Signal2", "Signal3", "Signal4", "Signal5", "Signal6"}
            << "アラーム出力端子設定 File Name "
            << "1    2    3    4    5    6"
            << "ch.01=ON  ON  OFF OFF OFF OFF "
            << QString::fromStdString("AOSNNFFFF" + repeat("NFFFFF", 31) + "\r\n");
    }
    void listsGridAndLineFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(QStringList, captions);
        QFETCH(QString, caption);
        QFETCH(QString, heading);
        QFETCH(QString, cell);
        QFETCH(QString, line);
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        AlarmFlagsDialog dialog(env, Kind(kind), nullptr);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), caption);
        QStringList shownCaptions;
        for (int k = 0; k < dialog.flagCount(); ++k) {
            shownCaptions << qobject_cast<QGroupBox*>(dialog.flagList(k)->parentWidget())->title();
        }
        QCOMPARE(shownCaptions, captions);
        QCOMPARE(dialog.flagList(0)->currentText(), QStringLiteral("ON"));
        QCOMPARE(dialog.flagList(1)->currentText(), QStringLiteral("OFF"));
        const GridGeometry& geometry = dialog.grid()->geometry();
        QCOMPARE(geometry.headings.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(geometry.headings[0].text), heading);
        QCOMPARE(dialog.grid()->cellOrigin(8), QPoint(330, 26));

        dialog.flagList(1)->setCurrentIndex(1);
        QCOMPARE(dialog.grid()->cells()[0], cell);
        QCOMPARE(f.work.modified, 1);
        dialog.setButton()->click();
        QCOMPARE(f.link.serial, std::vector<std::string>{line.toStdString()});
    }

    void channelChoosesThePageAndShowsItsFlags() {
        SessionFixture f;
        f.image.alarmOutputs[19] = {0, 0, 1, 0};
        DialogEnv env{f.session, {}, {}};
        AlarmFlagsDialog dialog(env, Kind::Outputs, nullptr);
        dialog.show();
        dialog.channelList()->setCurrentIndex(19);
        QCOMPARE(dialog.grid()->cells()[0].left(6), QStringLiteral("ch.17="));
        QCOMPARE(dialog.grid()->cells()[3], QStringLiteral("ch.20=OFF OFF ON OFF "));
        QCOMPARE(dialog.flagList(2)->currentText(), QStringLiteral("ON"));
        QCOMPARE(dialog.flagList(0)->currentText(), QStringLiteral("OFF"));
        dialog.channelList()->setCurrentIndex(15);
        QCOMPARE(dialog.grid()->cells()[0].left(6), QStringLiteral("ch.01="));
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
