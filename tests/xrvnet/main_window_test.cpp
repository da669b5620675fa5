/*
 * Drives the main window the way a user would, through menu actions, toolbar buttons, clicks and
 * close(), and checks the result in the window and in the application state behind it. A test puts
 * its settings into the fixture, changes f.app.work or f.app.image directly, runs a command and
 * reads the state back. The fixture takes the user's part: its notifier records boxes and
 * questions and gives the preset answer, while savePath and openPath supply the file choices.
 * Tests that need a peer start the links and connect a local socket to the server before they
 * choose it.
 */
#include <QContextMenuEvent>
#include <QFile>
#include <QMenuBar>
#include <QTcpSocket>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "core/send_path.h"
#include "dialogs/qt_text.h"
#include "dialogs/status_view.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"
#include "window_fixture.h"

namespace xrv::xrvnet {
namespace {

using testing::freePort;
using testing::NextDialogCloser;
using testing::WindowFixture;

// The class uses Q_OBJECT inside a .cpp file, so the .moc include at the end of the file has to
// stay. QTest runs each private slot as a test and feeds it the rows of the slot with the same
// name plus _data.
class MainWindowTest : public QObject {
    Q_OBJECT
  private:
    // Shared by the tests, which run on one object, so files written by one are still there for
    // the next. Each test needs file names of its own, or a QFile::exists check could pass on an
    // older file.
    QTemporaryDir dir_;

  private slots:
    void titleFollowsModelAndMode_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        // Models 0, 1 and 2 give the letters A, B and C, and the mode picks the word Client or
        // Server.
        QTest::newRow("A client") << 0 << kClientMode << "XRV-A Client Program";
        QTest::newRow("B client") << 1 << kClientMode << "XRV-B Client Program";
        QTest::newRow("C client") << 2 << kClientMode << "XRV-C Client Program";
        QTest::newRow("A server") << 0 << kServerMode << "XRV-A Server Program";
        QTest::newRow("B server") << 1 << kServerMode << "XRV-B Server Program";
        QTest::newRow("C server") << 2 << kServerMode << "XRV-C Server Program";
    }
    void titleFollowsModelAndMode() {
        QFETCH(int, model);
        QFETCH(int, mode);
        QFETCH(QString, title);
        shell::ProgramSettings ini;
        ini.model = model;
        ini.clientServerMode = mode;
        WindowFixture f(ini);
        // No dialog has run yet, so the title has to be right as soon as the window is built.
        QCOMPARE(f.window.windowTitle(), title);
        QCOMPARE(f.window.width(), 470);
    }

    // The client/server and model dialogs set the title again when they close; the file path
    // never shows in it.
    void titleIsSetAgainAfterTheClientServerAndModelDialogs() {
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        WindowFixture f(ini);
        // A path is set so that it would show up in the title if the window used it.
        f.app.work.filePath = "/srv/site.dat";
        // The hooks stand in for the dialogs and change only the application state. The new title
        // must therefore come from the window itself, after the hook has returned.
        f.window.setDialogHook(Command::ClientServer,
                               [&] { f.app.setClientServerMode(kServerMode); });
        f.window.setDialogHook(Command::Model, [&] { f.app.image.model = 2; });
        f.window.action(Command::ClientServer)->trigger();
        QCOMPARE(f.window.windowTitle(), QStringLiteral("XRV-A Server Program"));
        f.window.action(Command::Model)->trigger();
        // Server is kept from the first step: the title is built from both values, not just from
        // the one that changed last.
        QCOMPARE(f.window.windowTitle(), QStringLiteral("XRV-C Server Program"));
    }

    void menusHoldTheCommandsInOrder() {
        WindowFixture f;
        QStringList menus;
        for (QAction* a : f.window.menuBar()->actions()) menus << a->text();
        QCOMPARE(menus, (QStringList{"ファイル", "設定", "インターフェース", "モデル", "状態",
                                     "ヘルプ"}));
        QMenu* settings = f.window.menuBar()->actions().at(1)->menu();
        QStringList entries;
        for (QAction* a : settings->actions()) entries << a->text();
        QCOMPARE(entries, (QStringList{"XRVの設定", "全項目の設定", "メンテナンス"}));
        QMenu* items = settings->actions().at(0)->menu();
        QCOMPARE(items->actions().size(), 15);
        QCOMPARE(items->actions().at(9)->text(), QStringLiteral("タイトル表示位置微調整"));
        QStringList links;
        for (QAction* a : f.window.interfaceMenu()->actions()) links << a->text();
        QCOMPARE(links, (QStringList{"インターフェースの設定", "シリアル通信の設定",
                                     "クライアント/サーバー", "TCP/IPの設定"}));
        // Checks the action of each table entry against its text, which catches two commands that
        // were wired the wrong way round.
        for (const shell::CommandText& entry : kNetCommandTexts) {
            QCOMPARE(f.window.action(entry.command)->text(), gui::qtText(entry.menuText));
        }
    }

    void linkItemsFollowTheInterface_data() {
        QTest::addColumn<int>("interfaceKind");
        QTest::addColumn<bool>("serial");
        QTest::addColumn<bool>("tcp");
        QTest::newRow("RS-232C") << kInterfaceSerial << true << false;
        QTest::newRow("TCP/IP") << kInterfaceTcp << false << true;
    }
    void linkItemsFollowTheInterface() {
        QFETCH(int, interfaceKind);
        QFETCH(bool, serial);
        QFETCH(bool, tcp);
        WindowFixture f;
        for (const Command c : {Command::Interface, Command::Serial,
                                   Command::ClientServer, Command::TcpIp, Command::Model}) {
            // An item without a hook stays disabled whatever the interface is, so the hooks have
            // to be set before the interface rule can be tested.
            QVERIFY(!f.window.action(c)->isEnabled());  // nothing to open yet
            f.window.setDialogHook(c, [] {});
        }
        // The interface changes elsewhere; the items follow when the menu opens.
        f.app.work.interfaceKind = interfaceKind;
        // Emitted by hand, this runs the update that opening the menu would run, without a popup
        // that would have to be closed again.
        emit f.window.interfaceMenu()->aboutToShow();
        QCOMPARE(f.window.action(Command::Serial)->isEnabled(), serial);
        QCOMPARE(f.window.action(Command::ClientServer)->isEnabled(), tcp);
        QCOMPARE(f.window.action(Command::TcpIp)->isEnabled(), tcp);
        // These two don't depend on the interface and must be enabled in both rows.
        QVERIFY(f.window.action(Command::Interface)->isEnabled());
        QVERIFY(f.window.action(Command::Model)->isEnabled());
    }

    void toolbarHasFifteenButtonsOf31Pixels() {
        WindowFixture f;
        f.window.show();
        // The buttons get their final positions when the window is laid out for showing, so the
        // wait has to come before any measuring.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* toolbar = f.window.findChild<QToolBar*>();
        QVERIFY(toolbar);
        QVERIFY(!toolbar->isMovable());
        QCOMPARE(toolbar->iconSize(), QSize(24, 34));
        int buttons = 0;
        for (QAction* a : toolbar->actions()) {
            QWidget* button = toolbar->widgetForAction(a);
            // Positions are taken in window coordinates: button 0 starts at 0, button 1 at 31 and
            // button 14 at 434. A separator or a gap between buttons would shift the rest and fail
            // here.
            QCOMPARE(button->mapTo(&f.window, QPoint(0, 0)).x(), 31 * buttons);
            QCOMPARE(button->width(), 31);
            QVERIFY(a->isEnabled());
            // The table order is the button order, and the toolbar reuses the menu's action, so
            // enabling or disabling it affects both.
            QCOMPARE(a, f.window.action(kNetToolbarButtons[buttons].command));
            ++buttons;
        }
        QCOMPARE(buttons, 15);
    }

    void captionsFollowThePointerAcrossTheToolbar() {
        WindowFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto* toolbar = f.window.findChild<QToolBar*>();
        QCOMPARE(f.window.captionText(), gui::qtText(kBlankCaption));
        QStringList seen;
        const int y = toolbar->widgetForAction(toolbar->actions().at(0))->height() / 2;
        // The pointer goes to x = 2, 7, 12 and so on up to 467. That gives several samples on each
        // 31 pixel button, and the last one lies beyond the buttons, which end at 465.
        for (int x = 2; x < 470; x += 5) {
            QWidget* under = f.window.childAt(QPoint(x, toolbar->y() + y));
            QVERIFY(under);
            // mouseMove() takes a position inside the widget it is given, so the window position
            // is converted first.
            QTest::mouseMove(under, under->mapFrom(&f.window, QPoint(x, toolbar->y() + y)));
            // Only a change of caption is recorded, so the samples on one button collapse into one
            // entry.
            if (seen.isEmpty() || seen.last() != f.window.captionText()) {
                seen << f.window.captionText();
            }
        }
        QStringList expected;
        for (const shell::ToolbarButton& b : kNetToolbarButtons) expected << gui::qtText(b.caption);
        // The sample at 467 is past the last button, where the caption has to go blank again.
        expected << gui::qtText(kBlankCaption);
        QCOMPARE(seen, expected);
        // Under the toolbar, where the captions are drawn, the pointer names the same button.
        QWidget* strip = f.window.centralWidget();
        // x = 31 * 4 + 3 = 127 lies in the fifth button's span, 124 to 154, which is index 4 in
        // the table.
        QTest::mouseMove(strip, QPoint(31 * 4 + 3, 2));
        QCOMPARE(f.window.captionText(), gui::qtText(kNetToolbarButtons[4].caption));
    }

    void windowHasAnIconOfItsOwn() {
        WindowFixture f;
        const QIcon icon = f.window.windowIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
        // A window without an icon returns the application's, so the check for null alone wouldn't
        // show that this one was set. Differing cache keys do.
        QVERIFY(icon.cacheKey() != QApplication::windowIcon().cacheKey());
    }

    void aboutBoxShowsTheVersion() {
        WindowFixture f;
        f.window.show();
        QString title;
        QStringList labels;
        // Title and labels are copied while the dialog is open, because it may be gone once
        // trigger() returns.
        const NextDialogCloser closer([&](QDialog* d) {
            title = d->windowTitle();
            for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
        });
        f.window.action(Command::About)->trigger();
        QCOMPARE(title, QStringLiteral("XRVNETのﾊﾞｰｼﾞｮﾝ情報"));
        QVERIFY(labels.contains(QStringLiteral("XRVNET Version 1.10")));
    }

    void menuAndToolbarOpenTheItemDialogs() {
        WindowFixture f;
        f.window.show();
        auto* toolbar = f.window.findChild<QToolBar*>();
        QStringList opened;
        for (const shell::ToolbarButton& b : kNetToolbarButtons) {
            // Made anew for each button, since one closer serves one dialog.
            const NextDialogCloser closer(
                [&](QDialog* d) { opened << d->metaObject()->className(); });
            // Finding the button through the command's action tests the click and the link between
            // button and command together.
            qobject_cast<QToolButton*>(toolbar->widgetForAction(f.window.action(b.command)))
                ->click();
        }
        QCOMPARE(opened.size(), 15);
        QCOMPARE(opened.at(0), QStringLiteral("xrv::gui::OutputPatternDialog"));
        QCOMPARE(opened.at(14), QStringLiteral("xrv::gui::PasswordDialog"));
        // Opening and closing the dialogs without an edit must not mark the data as changed, or
        // exit would ask about saving.
        QCOMPARE(f.app.work.modified, 0);
    }

    // In server mode the peer that dialled in and was chosen is named in every item dialog.
    void itemDialogCaptionNamesTheDestinationPeer() {
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        ini.clientServerMode = kServerMode;
        ini.tcpPort = std::to_string(freePort());
        // Listening on the loopback address makes the peer's address known, and the caption check
        // below relies on it.
        ini.bindAddress = "127.0.0.1";
        WindowFixture f(ini);
        f.app.startLinks();
        QVERIFY(f.app.server.listening());
        // This socket plays the remote unit that dials in.
        QTcpSocket unit;
        unit.connectToHost(QHostAddress::LocalHost, f.app.server.serverPort());
        // The connection is accepted through the event loop, so the test has to let events run
        // until the peer is listed. It waits at most 5 s.
        QVERIFY(QTest::qWaitFor([&] { return f.app.server.peers().size() == 1; }, 5000));
        // A connected peer isn't yet the destination; it becomes that when its row is chosen.
        QVERIFY(f.app.server.choosePeerAtRow(0));
        f.window.show();
        QString caption;
        const NextDialogCloser closer([&](QDialog* d) { caption = d->windowTitle(); });
        f.window.action(Command::OutputPattern)->trigger();
        QVERIFY2(caption.endsWith(QStringLiteral("127.0.0.1")), qPrintable(caption));

        // Connected to a destination: exit is refused.
        QVERIFY(!f.window.close());
        QCOMPARE(f.notifier.boxes.back().text, std::string("TCP/IPを切断してください。"));
        QCOMPARE(f.notifier.boxes.back().style, boxes::kNetError);
        QVERIFY(f.window.isVisible());

        // The peer hangs up: the destination is cleared and exit goes through.
        unit.disconnectFromHost();
        // The hang-up also arrives through the event loop. Closing before the peer is gone from
        // the list would be refused again.
        QVERIFY(QTest::qWaitFor([&] { return f.app.server.peers().empty(); }, 5000));
        QCOMPARE(f.app.work.tcpConnected, 0);
        QVERIFY(f.window.close());
        // Closing the window also stops the server.
        QVERIFY(!f.app.server.listening());
    }

    void serverListensOnlyOnTcpInServerMode_data() {
        QTest::addColumn<int>("interfaceKind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("listens");
        QTest::newRow("TCP server") << kInterfaceTcp << kServerMode << true;
        QTest::newRow("TCP client") << kInterfaceTcp << kClientMode << false;
        // Server mode is left on here to show that the mode alone doesn't start the server while
        // the interface is serial.
        QTest::newRow("serial") << kInterfaceSerial << kServerMode << false;
    }
    void serverListensOnlyOnTcpInServerMode() {
        QFETCH(int, interfaceKind);
        QFETCH(int, mode);
        QFETCH(bool, listens);
        shell::ProgramSettings ini;
        ini.interfaceKind = interfaceKind;
        ini.clientServerMode = mode;
        ini.tcpPort = std::to_string(freePort());
        ini.comDevices[0] = dir_.filePath(QStringLiteral("no-such-device")).toStdString();
        WindowFixture f(ini);
        f.app.startLinks();
        QCOMPARE(f.app.server.listening(), listens);
        // True is expected although the device path doesn't exist, so serialStarted() doesn't tell
        // whether a port was really opened.
        QCOMPARE(f.app.serialStarted(), interfaceKind == kInterfaceSerial);
    }

    void hiddenGestureOpensTheReadBackAfterTenCornerClicks() {
        WindowFixture f;
        f.window.show();
        QStringList opened;
        const auto rightClick = [&](QPoint pos) {
            // Sent straight to the window as a real context menu event, so the window's own event
            // handling is tested, not just cornerClick().
            QContextMenuEvent e(QContextMenuEvent::Mouse, pos, f.window.mapToGlobal(pos));
            QApplication::sendEvent(&f.window, &e);
        };
        const NextDialogCloser closer([&](QDialog* d) { opened << d->metaObject()->className(); });
        for (int i = 0; i < 9; ++i) rightClick({5, 5});
        // A click outside the corner clears the count. The 18 corner clicks around it are two runs
        // of 9, and neither reaches ten.
        rightClick({300, 60});
        for (int i = 0; i < 9; ++i) rightClick({19, 0});
        QVERIFY(opened.isEmpty());
        // The tenth click in a row. Together with (19, 0) it shows that offset 19 still belongs to
        // the corner on both axes.
        rightClick({0, 19});
        QCOMPARE(opened, QStringList{"xrv::gui::ReadBackDialog"});
        // The count starts over once the dialog has been opened, so the next time takes ten clicks
        // again.
        QCOMPARE(f.window.gesture().count(), 0);
    }

    // Only the client/server and client TCP/IP dialogs start the count again.
    void itemDialogsLeaveTheGestureCount() {
        WindowFixture f;
        f.window.show();
        // Five is short of the ten that open the read-back dialog, so the Title dialog is the one
        // the closer meets.
        for (int i = 0; i < 5; ++i) f.window.cornerClick({1, 1});
        const NextDialogCloser closer([](QDialog*) {});
        f.window.action(Command::Title)->trigger();
        QCOMPARE(f.window.gesture().count(), 5);
    }

    void statusIsRefusedWithoutADestination() {
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        ini.clientServerMode = kServerMode;
        // The links aren't started, so no peer can have been chosen in server mode.
        WindowFixture f(ini);
        f.window.show();
        f.window.action(Command::Status)->trigger();
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"Socket が接続されていません"});
        QCOMPARE(f.notifier.boxes[0].style, boxes::kNetWarning);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // No frame: the picture covers the dialog's whole client area.
    void statusMonitorDrawsOnTheDialogItself() {
        shell::ProgramSettings ini;
        ini.interfaceKind = kInterfaceTcp;
        ini.clientServerMode = kServerMode;
        ini.tcpPort = std::to_string(freePort());
        ini.bindAddress = "127.0.0.1";
        WindowFixture f(ini);
        f.app.startLinks();
        QTcpSocket unit;
        unit.connectToHost(QHostAddress::LocalHost, f.app.server.serverPort());
        QVERIFY(QTest::qWaitFor([&] { return f.app.server.peers().size() == 1; }, 5000));
        // Without a chosen peer the status command is refused with a warning, and no dialog would
        // open to be measured.
        QVERIFY(f.app.server.choosePeerAtRow(0));
        f.window.show();
        // Starts as false, so the test also fails if no dialog comes up.
        bool onTheDialog = false;
        QRect area;
        QRect client;
        {
            const NextDialogCloser closer([&](QDialog* d) {
                auto* view = d->findChild<gui::StatusView*>();
                // findChild() searches all levels, so the parent is checked to rule out a frame or
                // container in between.
                onTheDialog = view && view->parentWidget() == d;
                // geometry() is relative to the parent, here the dialog, so it can be compared
                // directly with the dialog's rect(), which starts at (0, 0).
                if (view) area = view->geometry();
                client = d->rect();
            });
            f.window.action(Command::Status)->trigger();
        }
        QVERIFY(onTheDialog);
        QCOMPARE(area, client);
    }

    // The serial link has no answer wait: an unanswered command is told after about 3 s.
    void anUnansweredSerialCommandIsToldByTheWatchdog() {
        WindowFixture f;
        // The fixture's default settings must select serial, or this test would run on the wrong
        // link.
        QCOMPARE(f.app.work.interfaceKind, kInterfaceSerial);
        QVERIFY(f.window.watchdogTimer().isActive());
        sendLine(f.app.session, "POON\r\n");
        // Silence for 2.5 s and then a box within another 2.5 s places the message between about
        // 2.5 and 5 s, which leaves room for a slow machine around the nominal 3 s.
        QTest::qWait(2500);
        QVERIFY(f.notifier.boxes.empty());
        QVERIFY(QTest::qWaitFor([&] { return !f.notifier.boxes.empty(); }, 2500));
        QCOMPARE(f.notifier.texts(), std::vector<std::string>{"No Connect"});
    }

    void newAsksUnderTheProgramsCaption() {
        WindowFixture f;
        // 9 differs from the 3 that a new image holds here, so it shows whether the data was
        // replaced.
        f.app.image.sequencePatterns[0][0] = 9;
        f.app.work.modified = 1;
        // The question asks whether to go on without saving, so No cancels the command and keeps
        // the data.
        f.notifier.answer = false;
        f.window.fileNew();
        QCOMPARE(f.notifier.questions,
                 std::vector<std::string>{"データを保存せずに新規作成しますか？"});
        QCOMPARE(f.app.image.sequencePatterns[0][0], 9);
        f.notifier.answer = true;
        f.window.fileNew();
        // Yes replaces the image with the initial one and clears the changed mark.
        QCOMPARE(f.app.image.sequencePatterns[0][0], 3);
        QCOMPARE(f.app.work.modified, 0);
    }

    void newAndOpenAreIgnoredDuringARun() {
        WindowFixture f;
        // A counter other than 0 means that a run is in progress.
        f.app.work.setAllCounter = 4;
        // Changed data would normally bring up the question, so an empty question list shows that
        // the commands stopped before asking.
        f.app.work.modified = 1;
        f.window.fileNew();
        f.window.fileOpen();
        QVERIFY(f.notifier.questions.empty());
        QCOMPARE(f.opens, 0);
    }

    // Save with no file name is Save as: cancelled it writes nothing and says nothing.
    void saveWithoutAPathRunsSaveAs_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("chosen") << "first.dat";
        QTest::newRow("cancelled") << "";
    }
    void saveWithoutAPathRunsSaveAs() {
        QFETCH(QString, target);
        WindowFixture f;
        f.app.work.modified = 1;
        // When cancelled, savePath is left as the fixture set it, which stands for a file dialog
        // closed without a choice.
        if (!target.isEmpty()) f.savePath = dir_.filePath(target);
        f.window.fileSave();
        QCOMPARE(f.saves, 1);
        // There is no current file yet, so Save as has no name to offer.
        QCOMPARE(f.offered, std::string());
        QVERIFY(f.notifier.boxes.empty());
        QCOMPARE(f.app.work.filePath, f.savePath.toStdString());
        // A cancelled save must leave the changed mark set, or the edit could later be dropped
        // without a question.
        QCOMPARE(f.app.work.modified, target.isEmpty() ? 1 : 0);
        QCOMPARE(QFile::exists(f.savePath), !target.isEmpty());
        if (target.isEmpty()) return;
        f.window.fileSave();  // now there is a name: no dialog
        QCOMPARE(f.saves, 1);
        // Save as opens its dialog even when a name is known, and offers the current path.
        f.window.fileSaveAs();
        QCOMPARE(f.offered, f.savePath.toStdString());
    }

    void saveAsThenOpenRestoresTheImage() {
        WindowFixture f;
        f.savePath = dir_.filePath(QStringLiteral("net.dat"));
        f.app.image.outputPatterns[5][3] = 40;
        f.app.work.modified = 1;
        f.window.fileSaveAs();
        QCOMPARE(f.app.work.filePath, f.savePath.toStdString());
        QCOMPARE(f.app.work.modified, 0);
        f.app.image.outputPatterns[5][3] = 1;
        // Writes 1 over the 40 that Save as stored. The 2 set next exists only in memory, so
        // reading back 1 proves that Save replaced the file's content and that Open loaded it.
        f.window.fileSave();
        f.app.image.outputPatterns[5][3] = 2;
        f.openPath = f.savePath;
        f.window.fileOpen();
        QCOMPARE(f.app.image.outputPatterns[5][3], 1);
        QVERIFY(f.notifier.boxes.empty());
    }

    // The chosen path becomes the file path only once the file has been written.
    void failedSaveAsKeepsTheFilePath() {
        WindowFixture f;
        f.app.work.filePath = "/keep/me.dat";
        // The folder doesn't exist, so the file can't be created.
        f.savePath = dir_.filePath(QStringLiteral("no/such/folder/x.dat"));
        f.window.fileSaveAs();
        // The message names the path that failed, followed by the system's error text.
        QCOMPARE(f.notifier.texts(),
                 std::vector<std::string>{"Can't file open\n" + f.savePath.toStdString() +
                                          ": No such file or directory"});
        QCOMPARE(f.app.work.filePath, std::string("/keep/me.dat"));
    }

    void exitEndsAtOnceWhenNothingChanged() {
        WindowFixture f;
        f.window.show();
        QVERIFY(f.window.close());
        QVERIFY(f.notifier.questions.empty());
    }

    void exitAnsweredYesEndsWithoutSaving() {
        WindowFixture f;
        f.window.show();
        f.app.work.modified = 1;
        // The exit question asks whether to end without saving, so Yes means that the changes are
        // dropped.
        f.notifier.answer = true;
        QVERIFY(f.window.close());
        QCOMPARE(f.saves, 0);
    }

    // Answered No: saved, then the program ends; a save that is cancelled or fails keeps it
    // open, so nothing is lost.
    void exitAnsweredNoSavesThenEnds_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("ends");
        QTest::newRow("saved") << "exit.dat" << true;
        QTest::newRow("cancelled") << "" << false;
        // The write fails after a path was chosen, which has to keep the program open just like a
        // cancelled dialog.
        QTest::newRow("failed") << "no/such/folder/exit.dat" << false;
    }
    void exitAnsweredNoSavesThenEnds() {
        QFETCH(QString, target);
        QFETCH(bool, ends);
        WindowFixture f;
        f.window.show();
        f.app.work.modified = 1;
        f.notifier.answer = false;
        if (!target.isEmpty()) f.savePath = dir_.filePath(target);
        QCOMPARE(f.window.close(), ends);
        QCOMPARE(f.notifier.questions, std::vector<std::string>{"データを保存せずに終了しますか？"});
        // The count goes up when the dialog is asked for, so it is 1 in all three rows, cancelled
        // and failed ones included.
        QCOMPARE(f.saves, 1);  // no file path yet: Save as
        QCOMPARE(f.window.isVisible(), !ends);
        // The changed mark goes away only with a successful write, so a later attempt to exit asks
        // again.
        QCOMPARE(f.app.work.modified, ends ? 0 : 1);
        if (ends) QVERIFY(QFile::exists(f.savePath));
    }

    void exitWithAFilePathSavesThere() {
        WindowFixture f;
        f.window.show();
        const QString path = dir_.filePath(QStringLiteral("kept.dat"));
        // With a path already set, No saves straight to it without a dialog.
        f.app.work.filePath = path.toStdString();
        f.app.work.modified = 1;
        f.notifier.answer = false;
        QVERIFY(f.window.close());
        // saves counts Save as dialogs, not written files, so the existence check below is what
        // proves the write.
        QCOMPARE(f.saves, 0);
        QVERIFY(QFile::exists(path));
    }
};

XRV_REGISTER_TEST(MainWindowTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "main_window_test.moc"
