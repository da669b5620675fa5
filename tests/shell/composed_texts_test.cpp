// Boxes whose text the runs compose at run time, as the window programs show them in each
// language.
#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QTranslator>

#include "catalogue/routes.h"
#include "catalogue/runs.h"
#include "core/reply_handler.h"
#include "core/settings_file.h"
#include "dialogs/gui_notifier.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"

namespace xrv::testing {
namespace {

// XRVSET's state with its boxes shown as the program shows them.
struct ShownProgram {
    ShownProgram() : session(image, work, kXrvsetEdition, notifier, link) {
        resetToDefaults(image, work, kXrvsetEdition, kFactoryPassword);
        installReplyRoutes(session);
        notifier.setMainWindow(&main);
    }
    QMainWindow main;
    SettingsImage image;
    WorkingValues work;
    gui::GuiNotifier notifier{QStringLiteral("XRVSET")};
    RecordingLink link;
    Session session;
};

class ComposedTextsTest : public QObject {
    Q_OBJECT
  private slots:
    void aRunsBoxesComeInTheChosenLanguage_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("ja") << false
                            << QStringList{
                                   "全部をスキップに設定することは､できません！\nシーケンス・パターン05",
                                   "Command Error\nステップ 10（シーケンス・パターン10）で中断しました。",
                                   "次の項目も同じ理由で送信しませんでした。\n\n"
                                   "全部をスキップに設定することは､できません！\n"
                                   "シーケンス・パターン07、シーケンス・パターン09"};
        QTest::newRow("en") << true
                            << QStringList{"Not every step can be Skip!\nSequence pattern 05",
                                           "Command Error\nStep 10 (Sequence pattern 10): stopped here.",
                                           "These items were not sent either, for the same reason.\n\n"
                                           "Not every step can be Skip!\n"
                                           "Sequence pattern 07, Sequence pattern 09"};
    }
    // Warnings of one kind, then an error reply that stops the run: the step line names its
    // item, and the list of refused items at the end is in the same language.
    void aRunsBoxesComeInTheChosenLanguage() {
        QFETCH(bool, english);
        QFETCH(QStringList, boxes);
        QTranslator translator;
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/xrv_en.qm")));
            QApplication::installTranslator(&translator);
        }
        ShownProgram p;
        for (int pattern : {4, 6, 8}) p.image.sequencePatterns[pattern].fill(0);
        BoxWatcher watcher;
        AllItemsRun run(p.session);
        QVERIFY(run.start());
        while (run.nextStep() <= 10) {
            run.tick();
            handleReplyLine(p.session, "GO\r\n");
        }
        handleReplyLine(p.session, "E3\r\n");
        run.tick();
        QVERIFY(!run.running());
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 3; }));
        if (english) QApplication::removeTranslator(&translator);
        QCOMPARE(watcher.texts(), boxes);
    }

    // A damaged file names its line in the sentence of the chosen language, and its path as
    // it stands.
    void aDamagedFileIsToldInEnglish() {
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/i18n/xrv_en.qm")));
        QApplication::installTranslator(&translator);
        ShownProgram p;
        FileReport report;
        report.firstProblem = FileProblemKind::NotANumber;
        report.firstProblemLine = 4353;
        BoxWatcher watcher;
        p.notifier.show(boxes::kWarning, damagedFileNotice(report, "/srv/行目.dat"));
        QVERIFY(QTest::qWaitFor([&] { return watcher.seen.size() == 1; }));
        QApplication::removeTranslator(&translator);
        QCOMPARE(watcher.seen[0].text,
                 QStringLiteral("The file is incomplete or damaged. Only the values that could be "
                                "read were taken.\n/srv/行目.dat\nLine 4353 is not a number."));
    }
};

XRV_REGISTER_TEST(ComposedTextsTest);

}  // namespace
}  // namespace xrv::testing

#include "composed_texts_test.moc"
