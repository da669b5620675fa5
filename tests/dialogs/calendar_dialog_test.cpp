/*
 * Opens the calendar dialog at a fixed date and time and checks its lists, its buttons and the
 * lines its Set buttons send. Date and time go only to the link and leave the image unmodified.
 * The display range and size belong to the image: a choice writes them at once, and their Set
 * buttons then send them. The two editions differ in their closing buttons and in the slave list.
 */
#include "dialogs/calendar_dialog.h"

#include <QTest>

#include "session_fixture.h"
#include "tests/support/choose_entry.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::choose;
using testing::SessionFixture;
using Field = CalendarDialog::Field;

// Handed to the dialog as its clock, so the expected texts do not depend on when the test runs.
// December also gives the day list its 31 entries.
constexpr LocalDateTime kNewYearsEve{2004, 12, 31, 23, 59, 58};

class CalendarDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void opensOnTheClockAndTheStoredRangeAndSize() {
        SessionFixture f;
        f.image.calendarRange = 3;
        f.image.calendarSize = 1;
        f.work.filePath = "/data/site.dat";
        DialogEnv env{f.session, {}, {}};
        CalendarDialog dialog(env, nullptr, kNewYearsEve);
        dialog.show();
        QStringList shown;
        for (Field field :
             {Field::Year, Field::Month, Field::Day, Field::Hour, Field::Minute, Field::Second}) {
            shown << dialog.fieldList(field)->currentText();
        }
        QCOMPARE(shown, (QStringList{"2004", "12", "31", "23", "59", "58"}));
        // The years 2000 to 2099, so the entry number equals the two digits sent.
        QCOMPARE(dialog.fieldList(Field::Year)->count(), 100);
        QCOMPARE(dialog.fieldList(Field::Day)->count(), 31);
        QCOMPARE(dialog.rangeList()->count(), 8);
        QCOMPARE(dialog.rangeList()->currentText(), QStringLiteral(" 　月日 時分秒"));
        QCOMPARE(dialog.sizeList()->currentText(), QStringLiteral("Small"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("カレンダ File Name /data/site.dat"));
        // XRVSET closes the calendar with CLOSE alone.
        QVERIFY(!dialog.okButton());
        QVERIFY(dialog.closeButton());
        // XRVSET has a slave list, greyed out with the fixture's values; XRVNET has none at all,
        // as the next test shows.
        QVERIFY(!dialog.slaveList()->isEnabled());
        QCOMPARE(f.work.modified, 0);
    }

    void xrvnetClosesWithOkOrClose() {
        SessionFixture f(kXrvnetEdition);
        DialogEnv env{f.session, {}, {}};
        CalendarDialog dialog(env, nullptr, kNewYearsEve);
        dialog.show();
        QVERIFY(dialog.okButton());
        QVERIFY(!dialog.slaveList());
        // The trailing space is part of XRVNET's text; XRVSET shows the same entry without it.
        QCOMPARE(dialog.sizeList()->itemText(1), QStringLiteral("Small "));
    }

    void eachSetSendsItsFieldAsChosen_data() {
        QTest::addColumn<int>("field");  // -1: the 30-second adjustment
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("line");
        // Years, hours, minutes and seconds are sent as their entry number, months and days as the
        // entry plus one: month entry 11 goes out as 12, day entry 30 as 31.
        QTest::newRow("year 2005") << int(Field::Year) << 5 << "DSY05\r\n";
        QTest::newRow("year 2099") << int(Field::Year) << 99 << "DSY99\r\n";
        QTest::newRow("year 2000") << int(Field::Year) << 0 << "DSY00\r\n";
        QTest::newRow("month 1") << int(Field::Month) << 0 << "DSM01\r\n";
        QTest::newRow("month 12") << int(Field::Month) << 11 << "DSM12\r\n";
        QTest::newRow("day 31") << int(Field::Day) << 30 << "DSD31\r\n";
        QTest::newRow("hour 0") << int(Field::Hour) << 0 << "TSH00\r\n";
        QTest::newRow("minute 59") << int(Field::Minute) << 59 << "TSM59\r\n";
        QTest::newRow("second 0") << int(Field::Second) << 0 << "TSS00\r\n";
        QTest::newRow("30 seconds") << -1 << 0 << "TSA\r\n";
    }
    void eachSetSendsItsFieldAsChosen() {
        QFETCH(int, field);
        QFETCH(int, index);
        QFETCH(QString, line);
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        CalendarDialog dialog(env, nullptr, kNewYearsEve);
        dialog.show();
        // The adjustment has a button but no list, so there is nothing to choose and the index in
        // its row is not used.
        if (field < 0) {
            dialog.thirtySecondAdjustButton()->click();
        } else {
            choose(dialog.fieldList(Field(field)), index);
            // The list has to keep the choice, not fall back to the clock's value, before Set is
            // clicked.
            QCOMPARE(dialog.fieldList(Field(field))->currentIndex(), index);
            dialog.fieldSetButton(Field(field))->click();
        }
        // Compares the whole record: choosing alone must send nothing, and one click sends one
        // line.
        QCOMPARE(f.link.serial, std::vector<std::string>{line.toStdString()});
        QCOMPARE(f.work.modified, 0);  // the date and time are not part of the image
    }

    void rangeAndSizeWriteTheImageAtOnceAndSetSendsThem() {
        SessionFixture f;
        DialogEnv env{f.session, {}, {}};
        CalendarDialog dialog(env, nullptr, kNewYearsEve);
        dialog.show();
        choose(dialog.rangeList(), 0);  // the value it holds: no edit
        QCOMPARE(f.work.modified, 0);
        choose(dialog.rangeList(), 7);
        // Already stored although Set has not been clicked.
        QCOMPARE(f.image.calendarRange, 7);
        QCOMPARE(f.work.modified, 1);
        choose(dialog.sizeList(), 1);
        QCOMPARE(f.image.calendarSize, 1);
        dialog.rangeSetButton()->click();
        dialog.sizeSetButton()->click();
        // The range is sent counting from 1, so the stored 7 becomes 8. Size 1, the Small entry,
        // is sent as the letter S.
        QCOMPARE(f.link.serial, (std::vector<std::string>{"TSDR8\r\n", "TSDSS\r\n"}));
    }
};

XRV_REGISTER_TEST(CalendarDialogTest);

}  // namespace
}  // namespace xrv::gui

#include "calendar_dialog_test.moc"
