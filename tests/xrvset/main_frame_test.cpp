/*
 * Drives the main window as a user would and checks what it shows, opens, saves and refuses. A
 * test builds a FrameFixture, sets up f.app (image for the settings, work for file path, modified
 * flag and link state), then triggers an action, a click, a file command or a close. Results are
 * read from that same state and from the fixture, whose notifier records messages and answers
 * questions and whose savePath and openPath take the place of the file choosers. Where a dialog is
 * expected, a NextDialogCloser must exist before the trigger, because the next lines already read
 * what it recorded.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "core/settings_file.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/qt_text.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "dialogs/status_view.h"
#include "frame_fixture.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/unprivileged.h"

namespace xrv::xrvset {
namespace {

using testing::FrameFixture;
using testing::NextDialogCloser;

// Every test builds a FrameFixture of its own, so image, flags and recorded messages never pass
// from one test to the next and the tests may run in any order. Q_OBJECT in a source file needs
// the .moc include at the end of the file, or the class does not link.
class MainFrameTest : public QObject {
    Q_OBJECT
  private:
    // Shared by the tests that write files, so each of them uses a file name of its own. No test
    // may create "missing.dat" or the folder "no" here, as two tests depend on their absence.
    QTemporaryDir dir_;

  private slots:
    // The rows give the model numbers 0, 1 and 2, which select the letters A, B and C in the
    // caption.
    void captionFollowsTheModel_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("caption");
        QTest::newRow("A") << 0 << "Matrix Switcher XRV-A Set Program";
        QTest::newRow("B") << 1 << "Matrix Switcher XRV-B Set Program";
        QTest::newRow("C") << 2 << "Matrix Switcher XRV-C Set Program";
    }
    void captionFollowsTheModel() {
        QFETCH(int, model);
        QFETCH(QString, caption);
        shell::ProgramSettings profile;
        profile.model = model;
        // The model is put in the profile before the frame is built, so this covers the caption
        // set at start-up, not a later change of model. The image must take over the same number.
        FrameFixture f(profile);
        QCOMPARE(f.frame.windowTitle(), caption);
        QCOMPARE(f.app.image.model, model);
    }

    // Checks the enabled state in both directions: a command in the list must work, and one
    // outside it must be greyed. A new entry in kCommandTexts that works therefore has to be added
    // to the list as well.
    void menuBarHoldsEveryCommandWithTheOtherInterfacesItemGreyed() {
        FrameFixture f;
        QStringList menus;
        for (QAction* a : f.frame.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus,
                 (QStringList{"ファイル", "設定", "インターフェイス", "モデル", "状態", "ヘルプ"}));
        // These are the commands enabled under the default profile, whose interface is the serial
        // one. With the TCP interface chosen the list would not fit, since the interface decides
        // which of the two link items is greyed.
        const std::vector<Command> working{Command::New,
                                           Command::Open,
                                           Command::Save,
                                           Command::SaveAs,
                                           Command::Exit,
                                           Command::OutputPattern,
                                           Command::SequencePattern,
                                           Command::Title,
                                           Command::InputTitleDisplay,
                                           Command::OutputTitleDisplay,
                                           Command::TitlePosition,
                                           Command::InputCalendarDisplay,
                                           Command::OutputCalendarDisplay,
                                           Command::TitleFinePosition,
                                           Command::SlaveAddress,
                                           Command::Calendar,
                                           Command::AlarmSettings,
                                           Command::AlarmInput,
                                           Command::AlarmOutput,
                                           Command::AlarmTerminal,
                                           Command::Password,
                                           Command::Interface,
                                           Command::Serial,  // "TCP/IPの設定" is greyed
                                           Command::Model,
                                           Command::AllItems,
                                           Command::ReadBack,
                                           Command::Status,
                                           Command::TrafficLog,
                                           Command::About};
        // Walks the table of command texts rather than the menus, so a command is looked up
        // through action() and its label is compared with the table entry it came from.
        for (const shell::CommandText& entry : kCommandTexts) {
            QAction* a = f.frame.action(entry.command);
            QCOMPARE(a->text(), gui::qtText(entry.menuText));
            const bool works =
                std::find(working.begin(), working.end(), entry.command) != working.end();
            QVERIFY2(a->isEnabled() == works, qPrintable(a->text()));
        }
    }

    // The about box shows the program's own icon, not a toolbar picture.
    void aboutBoxShowsTheProgramIcon() {
        FrameFixture f;
        f.frame.show();
        QImage shown;
        QStringList labels;
        // The callback copies the picture and the texts out while the dialog exists. The checks
        // come after the dialog has been dealt with and use only these copies.
        const testing::NextDialogCloser closer([&](QDialog* d) {
            for (QLabel* l : d->findChildren<QLabel*>()) {
                // Text labels have a null pixmap, so they add their text but leave the picture
                // alone.
                if (!l->pixmap().isNull()) shown = l->pixmap().toImage();
                labels << l->text();
            }
        });
        f.frame.action(Command::About)->trigger();
        QVERIFY(closer.seen());
        QVERIFY(labels.contains(QStringLiteral("XRVSET Version 1.30")));
        QVERIFY(!shown.isNull());
        // The icon is asked for at the size of the picture shown, because images of different
        // sizes never compare equal. Both sides are then brought to ARGB32, since QImage also
        // counts a different pixel format as a difference.
        const QImage icon = f.frame.windowIcon().pixmap(shown.size()).toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 icon.convertToFormat(QImage::Format_ARGB32));
    }

    // The positions are part of the check: index 0 is the first button, 10 the eleventh and 15 the
    // last of the sixteen. Inserting or moving a button shifts these indexes, even if the captions
    // stay the same.
    void toolbarHasSixteenCaptionedButtons() {
        FrameFixture f;
        auto* toolbar = f.frame.findChild<QToolBar*>();
        QVERIFY(toolbar);
        QCOMPARE(toolbar->actions().size(), 16);
        QCOMPARE(toolbar->iconSize(), QSize(30, 20));
        QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        const QAction* first = toolbar->actions().at(0);
        // One action carries three texts: the short caption under the button, the tooltip, and the
        // longer prompt that goes to the message pane as a status tip.
        QCOMPARE(first->iconText(), QStringLiteral("O.P"));
        QCOMPARE(first->toolTip(), QStringLiteral("アウトプット・パターン"));
        QCOMPARE(first->statusTip(), QStringLiteral("アウトプット・パターンの設定"));
        QCOMPARE(toolbar->actions().at(10)->iconText(), QStringLiteral("D.O"));
        QCOMPARE(toolbar->actions().at(15)->toolTip(), QStringLiteral("パスワード"));
        QVERIFY(!toolbar->isMovable());
        QVERIFY(!toolbar->isFloatable());
    }

    void windowHasAnIconOfItsOwn() {
        FrameFixture f;
        const QIcon icon = f.frame.windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // A widget without an icon reports the application's icon, so a non-null icon alone would
        // prove nothing. Different cache keys show that the frame has set its own.
        QVERIFY(icon.cacheKey() != QApplication::windowIcon().cacheKey());
    }

    void messagePaneShowsThePromptThenReady() {
        FrameFixture f;
        QCOMPARE(f.frame.messagePaneText(), QStringLiteral("ﾚﾃﾞｨ"));
        // Qt sends a status tip event when the pointer enters a menu item or button, and one with
        // an empty text when it leaves. The test sends both by hand: the first text replaces the
        // ready prompt, the empty one brings it back.
        QStatusTipEvent hover(QStringLiteral("シーケンス・パターンの設定"));
        QApplication::sendEvent(&f.frame, &hover);
        QCOMPARE(f.frame.messagePaneText(), QStringLiteral("シーケンス・パターンの設定"));
        QStatusTipEvent leave{QString()};
        QApplication::sendEvent(&f.frame, &leave);
        QCOMPARE(f.frame.messagePaneText(), QStringLiteral("ﾚﾃﾞｨ"));
    }

    void clockShowsTheLocalTime() {
        FrameFixture f;
        // The expected text is computed again on each poll, so a second that ticks over between
        // two polls does not fail the test. The limit of 2500 ms leaves room for at least two
        // changes of the second, and qWaitFor keeps the event loop running so that the clock's
        // updates can arrive.
        QVERIFY(QTest::qWaitFor(
            [&] {
                char now[64];
                const std::time_t t = std::time(nullptr);
                std::tm local{};
                localtime_r(&t, &local);
                // "%X" follows the C locale in force, so the clock is held to the same locale
                // format and not to a fixed pattern. The result is in the local 8-bit encoding,
                // hence fromLocal8Bit.
                std::strftime(now, sizeof now, "%X", &local);
                return f.frame.clockText() == QString::fromLocal8Bit(now);
            },
            2500));
    }

    void menuAndToolbarOpenThePatternDialogs() {
        FrameFixture f;
        f.frame.show();
        QStringList opened;
        // Each call makes a closer for one dialog only, and it goes out of scope before the next
        // call makes another. The class names thus land in opened in the order of the triggers.
        const auto open = [&](const std::function<void()>& trigger) {
            const NextDialogCloser closer(
                [&](QDialog* d) { opened << d->metaObject()->className(); });
            trigger();
        };
        auto* toolbar = f.frame.findChild<QToolBar*>();
        // Finds the button through the menu's own action, so the click works only if the toolbar
        // holds that same QAction and not a copy with the same text.
        const auto button = [&](Command c) {
            return qobject_cast<QToolButton*>(toolbar->widgetForAction(f.frame.action(c)));
        };
        open([&] { f.frame.action(Command::OutputPattern)->trigger(); });
        open([&] { f.frame.action(Command::SequencePattern)->trigger(); });
        open([&] { button(Command::OutputPattern)->click(); });
        open([&] { button(Command::SequencePattern)->click(); });
        QCOMPARE(opened,
                 (QStringList{"xrv::gui::OutputPatternDialog", "xrv::gui::SequencePatternDialog",
                              "xrv::gui::OutputPatternDialog", "xrv::gui::SequencePatternDialog"}));
    }

    void menuAndToolbarOpenTheItemDialogsCaptionedWithTheFile_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("dialogClass");
        QTest::addColumn<QString>("caption");
        // The caption also serves as the row's name, so it must differ from row to row. It ends
        // with the blank after "File Name", to which the test appends the path directly.
        const auto row = [](Command c, const char* cls, const char* caption) {
            QTest::newRow(caption) << int(c) << QString(cls) << QString(caption);
        };
        row(Command::SlaveAddress, "xrv::gui::SlaveAddressDialog", "スレーブ・アドレス File Name ");
        row(Command::Title, "xrv::gui::TitleDialog", "タイトル設定 File Name ");
        row(Command::InputTitleDisplay, "xrv::gui::ChannelValueDialog", "入力タイトル File Name ");
        row(Command::OutputTitleDisplay, "xrv::gui::ChannelValueDialog", "出力タイトル File Name ");
        row(Command::TitlePosition, "xrv::gui::ChannelValueDialog", "タイトル表示位置 File Name ");
        row(Command::InputCalendarDisplay, "xrv::gui::ChannelValueDialog", "入力カレンダ File Name ");
        row(Command::OutputCalendarDisplay, "xrv::gui::ChannelValueDialog",
            "出力カレンダ File Name ");
        row(Command::TitleFinePosition, "xrv::gui::FinePositionDialog",
            "タイトル表示位置微調整 File Name ");
        row(Command::Calendar, "xrv::gui::CalendarDialog", "カレンダ File Name ");
        row(Command::AlarmSettings, "xrv::gui::AlarmSettingsDialog", "アラーム設定 File Name ");
        row(Command::AlarmInput, "xrv::gui::AlarmInputDialog",
            "アラーム入力チャンネル設定 File Name ");
        row(Command::AlarmOutput, "xrv::gui::AlarmFlagsDialog",
            "アラーム出力チャンネル設定 File Name ");
        row(Command::AlarmTerminal, "xrv::gui::AlarmFlagsDialog",
            "アラーム出力端子設定 File Name ");
        // Two blanks stand before "File Name" in this caption, unlike the other rows. The
        // comparison is exact, so they must not be tidied away.
        row(Command::Password, "xrv::gui::PasswordDialog", "パスワード設定  File Name ");
    }
    void menuAndToolbarOpenTheItemDialogsCaptionedWithTheFile() {
        QFETCH(int, command);
        QFETCH(QString, dialogClass);
        QFETCH(QString, caption);
        FrameFixture f;
        // The path is set before any dialog opens, since the expected caption ends with it. No
        // file is read here, so the path need not exist.
        f.app.work.filePath = "/srv/xrv/site.dat";
        f.frame.show();
        QStringList opened;
        const auto record = [&](QDialog* d) {
            opened << d->metaObject()->className() << d->windowTitle();
        };
        QAction* action = f.frame.action(Command(command));
        {
            // The block ends this closer's life before the second one is made, so the menu and the
            // button are each met by their own closer.
            const NextDialogCloser closer(record);
            action->trigger();
        }
        auto* toolbar = f.frame.findChild<QToolBar*>();
        {
            const NextDialogCloser closer(record);
            qobject_cast<QToolButton*>(toolbar->widgetForAction(action))->click();
        }
        // For the title row this gives "タイトル設定 File Name /srv/xrv/site.dat". The list then expects
        // class and title twice, first from the menu and then from the button.
        const QString title = caption + "/srv/xrv/site.dat";
        QCOMPARE(opened, (QStringList{dialogClass, title, dialogClass, title}));
        QCOMPARE(f.app.work.modified, 0);  // opening edits nothing
    }

    // Sends 9 clicks inside the corner, 1 outside, then 9 and 1 inside, 20 in total. The outside
    // click sets the count back to zero, so the dialog opens only when ten inside clicks have
    // followed one another.
    void hiddenGestureOpensTheReadBackOnceAfterTheTwentiethClick() {
        FrameFixture f;
        f.frame.show();
        QStringList opened;
        // Sends the context menu event straight to the frame. The position is in frame
        // coordinates, which is what the corner is measured in, and the global position is derived
        // from it to keep the event consistent.
        const auto rightClick = [&](QPoint pos) {
            QContextMenuEvent e(QContextMenuEvent::Mouse, pos, f.frame.mapToGlobal(pos));
            QApplication::sendEvent(&f.frame, &e);
        };
        const NextDialogCloser closer([&](QDialog* d) { opened << d->metaObject()->className(); });
        for (int i = 0; i < 9; ++i) rightClick({5, 5});
        rightClick({300, 60});
        // (19, 0) and the later (0, 19) are edge points that still belong to the corner, while
        // (300, 60) above is far outside it.
        for (int i = 0; i < 9; ++i) rightClick({19, 0});
        QVERIFY(opened.isEmpty());
        rightClick({0, 19});
        QCOMPARE(opened, QStringList{"xrv::gui::ReadBackDialog"});
        // Firing also clears the count, so the next opening needs ten new clicks.
        QCOMPARE(f.frame.gesture().count(), 0);

        // The corner is the menu bar's first pixels: its clicks reach the frame.
        QWidget* bar = f.frame.menuBar();
        // This event goes to the menu bar itself, not to the frame. The count rises from 0 to 1
        // only if the click on the bar is passed on to the gesture.
        QContextMenuEvent onBar(QContextMenuEvent::Mouse, QPoint(3, 3),
                                bar->mapToGlobal(QPoint(3, 3)));
        QApplication::sendEvent(bar, &onBar);
        QCOMPARE(f.frame.gesture().count(), 1);
    }

    // The last column is the click count expected after the dialog: 0 where opening it restarts
    // the gesture, 5 where the clicks made before it still count.
    void openingADialogStartsTheGestureAgainOnlyWhereItShould_data() {
        QTest::addColumn<Command>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("countAfter");
        QTest::newRow("item dialog")
            << Command::OutputPattern << "xrv::gui::OutputPatternDialog" << 0;
        QTest::newRow("status") << Command::Status << "xrv::gui::StatusDialog" << 0;
        QTest::newRow("send-all") << Command::AllItems << "xrv::gui::AllItemsDialog" << 5;
        QTest::newRow("read-back") << Command::ReadBack << "xrv::gui::ReadBackDialog" << 5;
    }
    void openingADialogStartsTheGestureAgainOnlyWhereItShould() {
        QFETCH(Command, command);
        QFETCH(QString, dialog);
        QFETCH(int, countAfter);
        FrameFixture f;
        f.frame.show();
        // Five clicks are half of the ten the gesture needs, so none of them opens a dialog, and a
        // kept count (5) can be told from a cleared one (0).
        for (int i = 0; i < 5; ++i) f.frame.cornerClick({1, 1});
        QString opened;
        const NextDialogCloser closer([&](QDialog* d) { opened = d->metaObject()->className(); });
        f.frame.action(command)->trigger();
        QCOMPARE(opened, dialog);
        QCOMPARE(f.frame.gesture().count(), countAfter);
    }

    // The picture is drawn inside a frame of its own, with a margin around it.
    void statusMonitorDrawsInAFramedArea() {
        // The geometry is copied while the dialog is open and compared afterwards. If no view or
        // frame is found, framed stays false and the first check fails before the empty rectangles
        // are used.
        FrameFixture f;
        f.frame.show();
        bool framed = false;
        QRect frameArea;
        QRect client;
        {
            const NextDialogCloser closer([&](QDialog* d) {
                auto* view = d->findChild<gui::StatusView*>();
                auto* frame = view ? qobject_cast<QFrame*>(view->parentWidget()) : nullptr;
                // The frame must be a direct child of the dialog. Only then is its geometry given
                // in the dialog's own coordinates and comparable with the client rectangle.
                framed = frame && frame->parentWidget() == d && frame->frameShape() == QFrame::Box;
                if (frame) frameArea = frame->geometry();
                client = d->rect();
            });
            f.frame.action(Command::Status)->trigger();
        }
        QVERIFY(framed);
        QVERIFY(client.contains(frameArea));
        // With contains() alone a frame starting at (0, 0) would pass. Both coordinates must be
        // above zero for a margin at the left and at the top.
        QVERIFY(frameArea.topLeft().x() > 0 && frameArea.topLeft().y() > 0);
    }

    void statusIsRefusedWhileTcpIsNotConnected() {
        FrameFixture f;
        // Only the interface kind is changed; tcpConnected keeps its start value. Choosing TCP
        // without a connection must give the error box and no dialog.
        f.app.work.interfaceKind = kInterfaceTcp;
        f.frame.show();
        f.frame.action(Command::Status)->trigger();
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
        // The index is valid because the comparison above has already required exactly one
        // message; a failed QCOMPARE leaves the test at once.
        QCOMPARE(f.notifier.boxes[0].style, boxes::kError);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Three passes: unmodified, modified and answered no, modified and answered yes. A value of 9
    // marks the old data, and 3 is what a new image holds at that place.
    void newAsksOnlyWhenModified() {
        FrameFixture f;
        // The image is changed without setting the modified flag. New replaces it without asking,
        // which shows that the flag decides and not a comparison of the data.
        f.app.image.sequencePatterns[0][0] = 9;
        f.frame.fileNew();
        QVERIFY(f.notifier.questions.empty());
        QCOMPARE(f.app.image.sequencePatterns[0][0], 3);

        f.app.image.sequencePatterns[0][0] = 9;
        f.app.work.modified = 1;
        f.notifier.answer = false;
        f.frame.fileNew();
        QCOMPARE(f.notifier.questions,
                 std::vector<std::string>{"データを保存せずに新規作成しますか？"});
        QCOMPARE(f.app.image.sequencePatterns[0][0], 9);
        f.notifier.answer = true;
        f.frame.fileNew();
        QCOMPARE(f.app.image.sequencePatterns[0][0], 3);
        // A new image counts as unmodified, so the flag has to be cleared along with the data, or
        // the next New, Open or Exit would ask for nothing.
        QCOMPARE(f.app.work.modified, 0);
    }

    void saveAsThenOpenRestoresTheImage() {
        FrameFixture f;
        f.savePath = dir_.filePath(QStringLiteral("one.dat"));
        f.app.image.outputPatterns[5][3] = 40;
        f.app.work.modified = 1;
        f.frame.fileSaveAs();
        QCOMPARE(f.app.work.filePath, f.savePath.toStdString());
        QCOMPARE(f.app.work.modified, 0);
        QVERIFY(f.notifier.boxes.empty());

        // After the save the value in memory is changed from 40 to 1, so the 40 found at the end
        // can only have come from the file.
        f.app.image.outputPatterns[5][3] = 1;
        f.app.work.modified = 1;
        f.openPath = f.savePath;
        f.notifier.answer = false;
        f.frame.fileOpen();
        QCOMPARE(f.notifier.questions,
                 std::vector<std::string>{"データを保存せずに別のファイルを開きますか？"});
        // The question comes before the file chooser: after a no the chooser has not been called
        // at all, and the image keeps its 1.
        QCOMPARE(f.opens, 0);
        QCOMPARE(f.app.image.outputPatterns[5][3], 1);
        f.notifier.answer = true;
        f.frame.fileOpen();
        QCOMPARE(f.opens, 1);
        QCOMPARE(f.app.image.outputPatterns[5][3], 40);
        QCOMPARE(f.app.work.modified, 0);
    }

    // A file given at start-up is read without a file dialog, and named in the caption.
    void aSettingsFileGivenAtStartUpIsOpened() {
        FrameFixture f;
        f.savePath = dir_.filePath(QStringLiteral("given.dat"));
        f.app.image.outputPatterns[2][1] = 33;
        f.frame.fileSaveAs();
        f.app.image.outputPatterns[2][1] = 1;
        // The path and the value are both wiped after saving, so openFile has to restore each of
        // them. The opens counter staying at 0 shows that no chooser was used.
        f.app.work.filePath.clear();
        f.frame.openFile(f.savePath);
        QCOMPARE(f.opens, 0);
        QCOMPARE(f.app.image.outputPatterns[2][1], 33);
        QCOMPARE(f.app.work.filePath, f.savePath.toStdString());
        QVERIFY(f.frame.windowTitle().endsWith(f.savePath));
        QVERIFY(f.notifier.boxes.empty());
    }

    void failedOpenKeepsTheFilePath() {
        FrameFixture f;
        // A path is set first so that a failed open has something to lose. It must survive,
        // because a later Save writes to it.
        f.app.work.filePath = "/keep/me.dat";
        f.openPath = dir_.filePath(QStringLiteral("missing.dat"));
        f.frame.fileOpen();
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Can't file open"});
        QCOMPARE(f.app.work.filePath, std::string("/keep/me.dat"));
    }

    void damagedFileLoadsWithANotice() {
        FrameFixture f;
        const QString path = dir_.filePath(QStringLiteral("short.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 64; ++i) file.write("0\r\n");  // input title display, all OFF
        file.close();
        f.openPath = path;
        f.frame.fileOpen();
        QCOMPARE(f.app.image.inputTitleDisplay[63], 0);
        // A damaged file still counts as opened: the values read are kept and its path becomes the
        // current one, unlike a file that cannot be opened.
        QCOMPARE(f.app.work.filePath, path.toStdString());
        QCOMPARE(f.notifier.boxes.size(), std::size_t{1});
        QCOMPARE(f.notifier.boxes[0].text,
                 std::string(kDamagedFileText) + "\n" + path.toStdString() +
                     "\nファイルが65 行目の前で終わっています。");
    }

    void saveFailuresAreShown() {
        FrameFixture f;
        // The parent folders do not exist, so creating the file fails with the system's "No such
        // file or directory", whatever rights the user has.
        f.app.work.filePath = dir_.filePath(QStringLiteral("no/such/folder/x.dat")).toStdString();
        f.app.work.modified = 1;
        f.frame.fileSave();
        // The file and the system's reason on the second line.
        QCOMPARE(f.notifier.texts(),
                 std::vector<std::string>{"Can't file open\n" + f.app.work.filePath +
                                          ": No such file or directory"});
        // The data are still unsaved, so the flag must stay set and Exit will go on asking.
        QCOMPARE(f.app.work.modified, 1);
    }

    // Save with no file name is Save as: cancelled it writes nothing and says nothing.
    void saveWithoutAPathRunsSaveAs_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("chosen") << "first.dat";
        QTest::newRow("cancelled") << "";
    }
    void saveWithoutAPathRunsSaveAs() {
        QFETCH(QString, target);
        FrameFixture f;
        f.app.work.modified = 1;
        // In the cancelled row savePath stays empty, which the fixture hands back as a chooser
        // left without a file. The exists() check below then also looks at an empty path and gives
        // false.
        if (!target.isEmpty()) f.savePath = dir_.filePath(target);
        f.frame.fileSave();
        QCOMPARE(f.saves, 1);
        // No name was known yet, so the chooser was offered none.
        QCOMPARE(f.offered, std::string());
        QVERIFY(f.notifier.boxes.empty());
        QCOMPARE(f.app.work.modified, target.isEmpty() ? 1 : 0);
        QCOMPARE(QFile::exists(f.savePath), !target.isEmpty());
        if (target.isEmpty()) return;
        QCOMPARE(f.app.work.filePath, f.savePath.toStdString());
        // The save cleared the flag, so Open goes to its chooser without a question. The name it
        // is offered shows that the saved path is now the current one.
        f.frame.fileOpen();
        QCOMPARE(f.offered, f.savePath.toStdString());
    }

    void writeProtectedFileIsRefused() {
        FrameFixture f;
        QTemporaryDir shared;
        // QTemporaryDir makes its folder accessible to its owner only. It is opened to everyone so
        // that the saving user can reach the file, and the refusal comes from the file's own mode.
        QVERIFY(::chmod(qPrintable(shared.path()), 0777) == 0);
        const QString path = shared.filePath(QStringLiteral("keep.dat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
        file.close();
        // The file is handed to the user who will try to save, and only then made read-only. Even
        // its owner must be refused by mode 0444.
        QVERIFY(::chown(qPrintable(path), testing::savingUser(), testing::savingGroup()) == 0);
        QVERIFY(::chmod(qPrintable(path), 0444) == 0);
        f.app.work.filePath = path.toStdString();
        f.app.work.modified = 1;
        // Saves and judges the outcome in one step, so the messages and the flag are examined
        // where the save ran.
        const auto refused = [&] {
            f.frame.fileSave();
            return f.notifier.texts() ==
                       std::vector<std::string>{"Can't file open\n" + path.toStdString() +
                                                ": Permission denied"} &&
                   f.app.work.modified == 1;
        };
        // Root passes over permission bits, so under root a plain save would succeed and prove
        // nothing; the attempt is made as the saving user.
        QVERIFY(testing::asSavingUser(refused) == true);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A refused save must leave the old content whole: the file may be neither emptied nor
        // replaced.
        QCOMPARE(file.readAll(), QByteArray("old\r\n"));
    }

    void exitEndsAtOnceWhenNothingChanged() {
        FrameFixture f;
        f.frame.show();
        QVERIFY(f.frame.close());
        QVERIFY(f.notifier.questions.empty());
        // The watchdog must stop with the window, or it could still fire after the close.
        QVERIFY(!f.frame.watchdogTimer().isActive());
    }

    // The question is whether to end without saving, so "no" means save first. The file is written
    // and the flag cleared, but this close is still refused; the user has to close again.
    void exitAnsweredNoSavesAndStaysOpen() {
        FrameFixture f;
        f.frame.show();
        f.app.work.modified = 1;
        f.notifier.answer = false;
        f.savePath = dir_.filePath(QStringLiteral("exit.dat"));
        QVERIFY(!f.frame.close());
        QCOMPARE(f.notifier.questions,
                 std::vector<std::string>{"データを保存せずに終了しますか？"});
        QCOMPARE(f.saves, 1);
        QVERIFY(QFile::exists(f.savePath));
        QVERIFY(f.frame.isVisible());
        QCOMPARE(f.app.work.modified, 0);
        QVERIFY(f.frame.close());  // saved: nothing to ask any more
    }

    void exitAnsweredYesEnds() {
        FrameFixture f;
        f.frame.show();
        f.app.work.modified = 1;
        f.notifier.answer = true;
        QVERIFY(f.frame.close());
        QCOMPARE(f.saves, 0);
    }

    // The connection is checked before anything else is asked: there is a message and no question.
    // Once tcpConnected is back to 0 the same window closes.
    void exitIsRefusedWhileTcpIsConnected() {
        FrameFixture f;
        f.frame.show();
        f.app.work.tcpConnected = 1;
        QVERIFY(!f.frame.close());
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"TCP/IPを切断してください。"});
        QVERIFY(f.notifier.questions.empty());
        f.app.work.tcpConnected = 0;
        QVERIFY(f.frame.close());
    }
};

XRV_REGISTER_TEST(MainFrameTest);

}  // namespace
}  // namespace xrv::xrvset

#include "main_frame_test.moc"
