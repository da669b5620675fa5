/*
 * Walks the windows, menus, dialogs and boxes of both programs and gathers texts that miss the
 * translation or do not fit their widget. For the first check a translator puts marks around what
 * it translates, so Japanese outside the marks is a finding; for the second, text widths are
 * compared with the room the style leaves. Walk opens what the commands open, while BoxWalk raises
 * real message boxes one situation at a time. Both gather findings as strings, and verifyNone
 * reports them together at the end. A translator has to be installed before the program under test
 * is built.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTreeView>
#include <memory>
#include <optional>

#include "core/send_path.h"
#include "core/settings_file.h"
#include "core/traffic_text.h"
#include "core/working_values.h"
#include "catalogue/check_table.h"
#include "dialogs/difference_dialog.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/qt_text.h"
#include "dialogs/room_run_dialog.h"
#include "dialogs/server_dialog.h"
#include "dialogs/status_view.h"
#include "dialogs/traffic_log_window.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"
#include "tests/support/sim_process.h"
#include "xrvnet/xrvnet_shell.h"
#include "xrvset/xrvset_shell.h"

namespace xrv::testing {
namespace {

// The ranges cover kana, the common ideographs, Japanese punctuation and the full-width forms, so
// a lone full-width bracket outside the marks counts as Japanese too. The two marks below lie
// outside these ranges and never match by themselves.
const QRegularExpression kJapanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
constexpr QChar kOpen(0x27e6);   // ⟦
constexpr QChar kClose(0x27e7);  // ⟧

// Marks every text that the English catalogue holds, and hands back unmarked (as a program
// would show it untranslated) what it does not hold: a Japanese text left unmarked on screen
// either bypassed the translation or was never marked for the catalogue. Qt's own texts (its
// classes' contexts: "QPlatformTheme") are marked too: in English they are Qt's own English.
class PseudoTranslator : public QTranslator {
  public:
    PseudoTranslator() { QVERIFY(english_.load(QStringLiteral(":/i18n/xrv_en.qm"))); }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        // The test wants a capital after the Q, so a context such as "Quit" is not taken for one
        // of Qt's. For a context of the single letter Q, the second character read is the
        // terminating zero, which is no capital.
        const bool qtOwn = context[0] == 'Q' && QChar::isUpper(context[1]);
        // A null string tells Qt that this translator has no answer. With no other translator
        // holding the text, the source itself is shown, without marks.
        if (!qtOwn && english_.translate(context, source, disambiguation, n).isNull()) return {};
        return kOpen + QString::fromUtf8(source) + kClose;
    }
    // The catalogue is loaded into english_ and not into this object, so the base class would call
    // this translator empty. Qt asks this when a translator is installed.
    bool isEmpty() const override { return false; }

  private:
    QTranslator english_;
};

// What stands outside every mark.
QString unmarked(QString text) {
    // Each pass removes one marked stretch, from the first closing mark back to the nearest
    // opening mark before it, so nested marks go from the inside out: "⟦a⟦b⟧c⟧" becomes "⟦ac⟧" and
    // then nothing. A closing mark with no opening one, as on the last line of a marked text that
    // was split into lines, takes everything before it along: "ab⟧c" leaves "c". The loop ends
    // because each pass removes at least the closing mark.
    for (;;) {
        const qsizetype close = text.indexOf(kClose);
        if (close < 0) return text;
        const qsizetype open = text.lastIndexOf(kOpen, close);
        text.remove(open < 0 ? 0 : open, close - (open < 0 ? 0 : open) + 1);
    }
}

// Every text a widget tree shows, with the widget that shows it.
void collect(QWidget* widget, QList<std::pair<QWidget*, QString>>& texts) {
    // Empty texts are dropped here, so the calls below need not ask whether a property is set.
    const auto add = [&](const QString& text) {
        if (!text.isEmpty()) texts.push_back({widget, text});
    };
    add(widget->windowTitle());
    add(widget->toolTip());
    add(widget->statusTip());
    if (auto* label = qobject_cast<QLabel*>(widget)) add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(widget)) add(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) add(edit->placeholderText());
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        for (int i = 0; i < list->count(); ++i) add(list->itemText(i));
    }
    if (auto* menu = qobject_cast<QMenu*>(widget)) add(menu->title());
    if (auto* view = qobject_cast<QPlainTextEdit*>(widget)) {
        for (const QString& line : view->toPlainText().split(QLatin1Char('\n'))) add(line);
    }
    // Menu entries and toolbar buttons get their texts from actions, which are not widgets and
    // would be missed by the walk over the children. Qt derives an unset tooltip or icon text from
    // the action's text, so one caption can be entered several times; unmarkedTexts removes the
    // repeats.
    for (QAction* action : widget->actions()) {
        add(action->text());
        add(action->statusTip());
        add(action->toolTip());
        add(action->iconText());
    }
    if (auto* view = qobject_cast<gui::StatusView*>(widget)) {
        for (const StatusText& text : view->picture().texts) add(gui::StatusView::shown(text));
    }
    // A header stands over its view's model: its cells are the view's.
    if (auto* view = qobject_cast<QAbstractItemView*>(widget);
        view && view->model() && !qobject_cast<QHeaderView*>(widget)) {
        // A std::function held by name lets the lambda call itself for the rows below a row. It
        // descends through column 0 only, where Qt's tree models customarily hang their children.
        const std::function<void(const QModelIndex&)> cells = [&](const QModelIndex& parent) {
            const QAbstractItemModel& model = *view->model();
            for (int row = 0; row < model.rowCount(parent); ++row) {
                for (int column = 0; column < model.columnCount(parent); ++column) {
                    add(model.index(row, column, parent).data().toString());
                }
                cells(model.index(row, 0, parent));
            }
        };
        cells(view->rootIndex());
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        // A header without a model has no headings to ask for, hence the test of the model in the
        // loop condition.
        for (int i = 0; header->model() && i < header->count(); ++i) {
            add(header->model()->headerData(i, header->orientation()).toString());
        }
    }
    // Visibility is not asked, so hidden pages and child windows are read as well. cutTexts does
    // ask, because a hidden widget may not have been laid out yet.
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) collect(w, texts);
    }
}

// Returns one line for each text with Japanese outside the marks, naming the widget's class and
// the window. The text is quoted with its marks, which shows which part of a composed sentence was
// left out.
QStringList unmarkedTexts(QWidget* top) {
    QList<std::pair<QWidget*, QString>> texts;
    collect(top, texts);
    QStringList found;
    for (const auto& [widget, text] : texts) {
        if (unmarked(text).contains(kJapanese)) {
            found << QStringLiteral("%1 (%2 in %3)")
                         .arg(text, QString::fromLatin1(widget->metaObject()->className()),
                              top->windowTitle());
        }
    }
    found.removeDuplicates();
    return found;
}

// A text that its widget cannot show whole, by the widget's font.
QStringList cutTexts(QWidget* top) {
    QStringList found;
    const auto check = [&](QWidget* widget, const QString& text, int room) {
        // A text with line breaks is passed over, since its width as a single line says nothing
        // about the room it needs.
        if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return;
        // The ampersand marks the shortcut letter and is not drawn, so it is taken out before
        // measuring. A text exactly as wide as its room passes: 80 px needed in 80 px is no
        // finding.
        const int needed = widget->fontMetrics().horizontalAdvance(QString(text).remove(QLatin1Char('&')));
        if (needed > room) {
            found << QStringLiteral("\"%1\" needs %2 px, has %3 (%4 in %5)")
                         .arg(text)
                         .arg(needed)
                         .arg(room)
                         .arg(QString::fromLatin1(widget->metaObject()->className()),
                              top->windowTitle());
        }
    };
    for (QLabel* label : top->findChildren<QLabel*>()) {
        // A wrapping label goes on to further lines, and rich text would be measured with its
        // tags, so neither can be judged by one width. isVisibleTo asks whether the label would
        // show if the window did, so the answer does not hang on the window itself being shown.
        if (!label->isVisibleTo(top) || label->wordWrap() || label->textFormat() == Qt::RichText) continue;
        check(label, label->text(), label->contentsRect().width());
    }
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(top)) continue;
        // A toolbar button of images only shows its caption elsewhere.
        if (auto* tool = qobject_cast<QToolButton*>(button);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            continue;
        }
        const QStyle* style = button->style();
        // Margin and frame stand on both sides: a button 100 px wide with a margin of 3 and a
        // frame of 2 leaves 100 - 2 * (3 + 2) = 90 px. Tick boxes, radio buttons and push buttons
        // replace this value below.
        int room = button->width() -
                   2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                        style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            room = button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) -
                   style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        } else if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Where the style draws the caption.
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            // A style may keep a border free around a button that can become the default one, so
            // the option has to carry this flag for the rectangle to match the drawn button.
            if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
            room = style->subElementRect(QStyle::SE_PushButtonContents, &option, push).width();
        }
        check(button, button->text(), room);
    }
    for (QGroupBox* group : top->findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(top)) continue;
        check(group, group->title(), group->width() - 8);
    }
    // The status monitor's texts, each clear of every other.
    for (gui::StatusView* view : top->findChildren<gui::StatusView*>()) {
        const std::vector<StatusText>& texts = view->picture().texts;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a text with itself: three texts
            // give the pairs 0-1, 0-2 and 1-2.
            for (std::size_t k = i + 1; k < texts.size(); ++k) {
                if (view->textRect(texts[i]).intersects(view->textRect(texts[k]))) {
                    found << QStringLiteral("\"%1\" stands over \"%2\" (%3)")
                                 .arg(gui::StatusView::shown(texts[i]),
                                      gui::StatusView::shown(texts[k]), top->windowTitle());
                }
            }
        }
    }
    // Every entry of a list as it stands once chosen (its drop-down grows to the widest).
    for (QComboBox* list : top->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(top)) continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        // The style is asked for the part of the box that holds the text, which leaves out the
        // frame and the arrow.
        const int room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width();
        for (int i = 0; i < list->count(); ++i) check(list, list->itemText(i), room);
    }
    // The column headings of lists and tables, and the cells they hold; a last column that
    // stretches takes what the list leaves it.
    for (QAbstractItemView* view : top->findChildren<QAbstractItemView*>()) {
        QHeaderView* header = nullptr;
        if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
        if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
        // Views that are neither tree nor table have no column header and end here, as do hidden
        // views and those without a model.
        if (!header || !view->isVisibleTo(top) || !view->model()) continue;
        const QAbstractItemModel& model = *view->model();
        const QStyle* style = view->style();
        const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark = header->isSortIndicatorShown()
                             ? style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
                             : 0;
        // Room taken by a cell's tick box. With a column of 120 px, a margin of 8, a sort mark of
        // 12 and a box of 20, the heading has 100 px, a plain cell 112 and a ticked cell 92.
        const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, view) +
                        style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, view);
        for (int column = 0; column < model.columnCount(); ++column) {
            if (header->isSectionHidden(column)) continue;
            if (header->stretchLastSection() && column == model.columnCount() - 1) continue;
            const int width = header->sectionSize(column);
            // A hidden header draws no headings, but its section sizes still set the column
            // widths, so the cells below are checked all the same.
            if (!header->isHidden()) {
                check(header, model.headerData(column, Qt::Horizontal).toString(),
                      width - margin - mark);
            }
            // Only the top-level rows are measured here; the rows below them in a tree are not
            // visited, unlike in collect.
            for (int row = 0; row < model.rowCount(); ++row) {
                const QModelIndex cell = model.index(row, column);
                // A valid check state means that the view draws a tick box in this cell, whether
                // it is ticked or not.
                const bool ticked = cell.data(Qt::CheckStateRole).isValid();
                check(view, cell.data().toString(), width - margin - (ticked ? box : 0));
            }
        }
    }
    return found;
}

using shell::Command;

// Selects what Walk::look does with each window: Marks looks for untranslated Japanese, Cuts for
// texts without enough room.
enum class Check { Marks, Cuts };

// A program as the walk starts it: on its serial link, as a TCP/IP client (its TCP/IP dialog
// opens), and XRVNET as a server with a unit dialled in over loopback (its server dialog and
// the runs over its units open).
enum class Link { Serial, Client, Server };
struct Program {
    const shell::ShellEdition* shell;
    Link link;
};

// Each kind of link adds to the one before: Serial keeps the default settings, Client only
// switches to TCP, and Server also sets the mode, the port and the loopback address.
shell::ProgramSettings settingsFor(const Program& program) {
    shell::ProgramSettings settings;
    if (program.link == Link::Serial) return settings;
    settings.interfaceKind = kInterfaceTcp;
    if (program.link == Link::Client) return settings;
    // Listening on port 0 lets the system choose a port. The probe is destroyed on return and
    // gives the port up, so that the program can listen on it afterwards.
    QTcpServer probe;  // a port free at the moment of asking
    probe.listen(QHostAddress::LocalHost, 0);
    settings.clientServerMode = shell::kServerMode;
    settings.tcpPort = std::to_string(probe.serverPort());
    settings.bindAddress = "127.0.0.1";
    return settings;
}

// The rows for the tests that walk a whole program. XRVSET has no server row.
const std::pair<const char*, Program> kPrograms[] = {
    {"XRVSET", {&xrvset::kXrvsetShell, Link::Serial}},
    {"XRVSET client", {&xrvset::kXrvsetShell, Link::Client}},
    {"XRVNET", {&xrvnet::kXrvnetShell, Link::Serial}},
    {"XRVNET client", {&xrvnet::kXrvnetShell, Link::Client}},
    {"XRVNET server", {&xrvnet::kXrvnetShell, Link::Server}},
};

// Opens every window, dialog and menu of a program, and checks each as it stands.
struct Walk {
    // Builds the program and shows its window; only for Server does it also start the links and
    // dial in. The file pickers return an empty path at once, so no system dialog can hold up the
    // walk.
    Walk(const Program& program, Check check)
        : program_(program),
          check_(check),
          app(*program.shell, settingsFor(program), notifier,
              dir.filePath(QStringLiteral("settings.ini"))),
          window(app, gui::FilePicker{[](QWidget*, const std::string&) { return QString(); },
                                      [](QWidget*, const std::string&) { return QString(); }}) {
        shell::installLinkDialogs(window, app);
        window.show();
        if (program.link != Link::Server) return;
        app.startLinks();
        unit.connectToHost(QHostAddress::LocalHost, app.server.serverPort());
        // connectToHost returns before the connection stands, so the event loop has to run until
        // the server counts its one peer.
        QTRY_COMPARE(app.server.peers().size(), std::size_t{1});
    }

    void look(QWidget* top) {
        problems << (check_ == Check::Marks ? unmarkedTexts(top) : cutTexts(top));
    }

    // The server dialog with its unit, and the read-back and the send over the unit.
    void walkServer(gui::ServerDialog* dialog) {
        // The unit reaches the dialog's list through the event loop, and ticking before it is
        // there would tick nothing.
        QTRY_COMPARE(dialog->unitList()->topLevelItemCount(), 1);
        dialog->tickAllButton()->click();
        look(dialog);
        {
            // The braces end this closer before the next one is made, so the two never wait for a
            // dialog at the same time.
            NextDialogCloser closer([this](QDialog* target) { look(target); });
            dialog->readTickedButton()->click();
        }
        NextDialogCloser closer([this](QDialog* run) {
            look(run);
            auto* room = qobject_cast<gui::RoomRunDialog*>(run);
            QVERIFY(room);
            // The run is looked at twice, while it goes on and after it has stopped, since its
            // texts may differ. The wait in between is needed because stopping may take a turn of
            // the event loop.
            room->stopButton()->click();
            QTRY_VERIFY(!room->running());
            look(room);
        });
        dialog->sendTickedButton()->click();
        // The checks inside the closer run only if a dialog came up; without this line a button
        // that opens nothing would pass unnoticed.
        QVERIFY(closer.seen());
    }

    // The window with its menus and toolbar, and every dialog its commands open.
    void everything() {
        const shell::ShellEdition& shell = *program_.shell;
        // The bare window comes first, before any command has changed its state.
        look(&window);
        // What the traffic log window shows of its own.
        tellTraffic(app.session, TrafficDirection::Out, std::string(kTrafficTextLimit + 1, 'A'));
        tellLinkEvent(app.session, "COM1", kConnectedEvent);
        for (const shell::CommandText& text : shell.commands) {
            QAction* action = window.action(text.command);
            // A command that this program lacks or has disabled is passed over, so the dialogs
            // that get visited depend on the edition and on the link.
            if (!action || !action->isEnabled()) continue;
            switch (text.command) {
                case Command::New:
                case Command::Open:
                case Command::Save:
                case Command::SaveAs:
                case Command::Exit:
                    continue;  // the file dialogs and the questions are the system's and Qt's
                default:
                    break;
            }
            // The closer has to stand before the trigger: a dialog run modally keeps trigger()
            // from returning until something closes it.
            NextDialogCloser closer([this](QDialog* dialog) {
                if (auto* server = qobject_cast<gui::ServerDialog*>(dialog))
                    walkServer(server);
                else
                    look(dialog);
            });
            action->trigger();
            // Passes at once for a command that opens no modal dialog. If one is up that the
            // closer has not met yet, it gets two seconds.
            QTRY_VERIFY_WITH_TIMEOUT(closer.seen() || !QApplication::activeModalWidget(), 2000);
            if (QWidget* log = window.trafficLogWindow(); log && log->isVisible()) {
                look(log);
                // Closed so that the commands after it do not find the window still visible and
                // look at it again.
                log->close();
            }
        }
        lookAtDifferences();
    }

    // What a check after sending shows where the switcher holds other values: an item of
    // places, an item of one value, a title position, an alarm connector.
    void lookAtDifferences() {
        // The changes go into a copy, so the program's own image stays as it was and serves as the
        // other side of the comparison.
        SettingsImage read = app.image;
        read.sequencePatterns[4][2] = 7;
        // Turns 0 into 1 and 1 into 0, so the value differs from the held one whichever it was.
        read.inputTitlePosition[9] = 1 - read.inputTitlePosition[9];
        read.alarmDuration = 3;
        read.alarmInputChannel[3] = 5;
        gui::DifferenceDialog dialog(checkRows(app.image, read, app.session.edition), &window);
        dialog.show();
        look(&dialog);
    }

    // The order of these members matters: app is built from dir and notifier, and window from app.
    // They are destroyed in reverse, so nothing outlives what it refers to.
    QTemporaryDir dir;
    RecordingNotifier notifier;
    Program program_;
    Check check_;
    shell::ShellApp app;
    shell::MainWindow window;
    QTcpSocket unit;
    QStringList problems;
};

// A program whose boxes are raised for real, as the operator meets them.
struct BoxWalk {
    explicit BoxWalk(const shell::ShellEdition& shell, shell::ProgramSettings settings)
        : notifier(gui::qtText(shell.edition.programName)),
          app(shell, std::move(settings), notifier, dir.filePath(QStringLiteral("settings.ini"))),
          window(app, gui::FilePicker{[this](QWidget*, const std::string&) { return openPath; },
                                      [](QWidget*, const std::string&) { return QString(); }}) {
        shell::installLinkDialogs(window, app);
        notifier.setMainWindow(&window);
        window.show();
    }

    // The unmarked texts of every box shown until `raise` returns and the boxes drain.
    QStringList boxes(const std::function<void()>& raise) {
        // The watcher has to stand before raise() runs, since a box shown modally would otherwise
        // wait for an answer. It answers with No.
        BoxWatcher watcher(QMessageBox::No);
        raise();
        const bool shown = QTest::qWaitFor(
            [&] {
                // One box can lead to another, so the wait ends only when at least one has been
                // seen and no message box is active any more.
                return !watcher.seen.empty() &&
                       !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            },
            15000);
        QStringList found;
        // A wait that runs out is a finding of its own, so a box that never appears cannot pass
        // for one without faulty texts.
        if (!shown) found << QStringLiteral("no box was shown");
        for (const SeenBox& box : watcher.seen) {
            for (const QString& text : {box.caption, box.text}) {
                if (unmarked(text).contains(kJapanese)) found << text;
            }
        }
        return found;
    }

    QTemporaryDir dir;
    gui::GuiNotifier notifier;
    shell::ShellApp app;
    shell::MainWindow window;
    // The file picker reads this when it is called, not when the window is built, so a test can
    // set it after construction and before opening a file.
    QString openPath;
};

enum class Box { NoLink, DamagedFile, ExitQuestion, StoppedRun };

// Every problem is named, however many: a failure message of its own is cut short.
void verifyNone(const QStringList& problems) {
    // The text goes through "%s" because a percent sign in a caption would otherwise be read as a
    // format.
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 found").arg(problems.size())));
}

class TextsTest : public QObject {
    Q_OBJECT
  private slots:
    // The main windows, their menus, toolbars and dialogs, and the traffic log window.
    void everyTextComesThroughTheCatalogue_data() { programs(); }
    void everyTextComesThroughTheCatalogue() {
        QFETCH(Program, program);
        // Installed before the program is built, because widgets take their captions while they
        // are constructed. Being declared before walk, it also outlives the windows.
        PseudoTranslator pseudo;
        QApplication::installTranslator(&pseudo);
        Walk walk(program, Check::Marks);
        walk.everything();
        QApplication::removeTranslator(&pseudo);
        verifyNone(walk.problems);
    }

    // A representative set of boxes, each raised through the program.
    void everyBoxComesThroughTheCatalogue_data() {
        // The edition travels through the table as an untyped pointer and is cast back in the
        // test, so each row must hold the address of a ShellEdition.
        QTest::addColumn<const void*>("shell");
        QTest::addColumn<Box>("box");
        const std::pair<const char*, Box> boxes[] = {{"no link", Box::NoLink},
                                                     {"damaged file", Box::DamagedFile},
                                                     {"exit question", Box::ExitQuestion},
                                                     {"stopped run", Box::StoppedRun}};
        for (const auto& [name, box] : boxes) {
            QTest::addRow("XRVSET %s", name)
                << static_cast<const void*>(&xrvset::kXrvsetShell) << box;
            QTest::addRow("XRVNET %s", name)
                << static_cast<const void*>(&xrvnet::kXrvnetShell) << box;
        }
    }
    void everyBoxComesThroughTheCatalogue() {
        QFETCH(const void*, shell);
        QFETCH(Box, box);
        PseudoTranslator pseudo;
        QApplication::installTranslator(&pseudo);
        shell::ProgramSettings settings;
        if (box == Box::NoLink) settings.interfaceKind = kInterfaceTcp;
        // A switcher that refuses the sixth line of a set-all.
        std::optional<SimProcess> sim;
        // Only this case needs a device, so the process starts only here. Its path must be in the
        // settings before BoxWalk takes them over, and sim, declared before walk, is still there
        // while walk is destroyed.
        if (box == Box::StoppedRun) {
            sim.emplace(QStringList{"--pty", "--error-at", "6=E3"});
            settings.comDevices[0] = sim->device().toStdString();
        }
        BoxWalk walk(*static_cast<const shell::ShellEdition*>(shell), std::move(settings));
        QStringList problems;
        switch (box) {
            case Box::NoLink:
                problems = walk.boxes([&] { walk.window.action(Command::Status)->trigger(); });
                break;
            case Box::DamagedFile: {
                walk.openPath = walk.dir.filePath(QStringLiteral("short.dat"));
                QFile file(walk.openPath);
                QVERIFY(file.open(QIODevice::WriteOnly));
                // A single line stands for the whole file, so reading ends long before the
                // settings are complete. The file is closed before it is opened by the program, so
                // the line has reached the disk.
                file.write("0\r\n");
                file.close();
                problems = walk.boxes([&] { walk.window.fileOpen(); });
                break;
            }
            case Box::StoppedRun: {
                walk.app.startLinks();
                gui::OutputPatternDialog dialog(walk.window.dialogEnv(), &walk.window);
                // Shown without a modal loop of its own, so control comes back and the test can
                // click the button itself.
                dialog.show();
                problems = walk.boxes([&] { dialog.setAllButton()->click(); });
                break;
            }
            case Box::ExitQuestion:
                // Marks the values as changed, which gives the program a reason to ask before it
                // exits.
                walk.app.work.modified = 1;
                // Answered "No": the program offers to save, and stays open when that is cancelled.
                problems = walk.boxes([&] { walk.window.action(Command::Exit)->trigger(); });
                break;
        }
        QApplication::removeTranslator(&pseudo);
        verifyNone(problems);
    }

    void nothingIsCut_data() {
        QTest::addColumn<Program>("program");
        QTest::addColumn<bool>("english");
        // Gives ten rows, each of the five programs once in Japanese and once in English. The same
        // caption can fit in one language and be cut in the other.
        for (const bool english : {false, true}) {
            for (const auto& [name, program] : kPrograms) {
                QTest::addRow("%s %s", name, english ? "en" : "ja") << program << english;
            }
        }
    }
    void nothingIsCut() {
        QFETCH(Program, program);
        QFETCH(bool, english);
        QTranslator translator;
        // The source texts are Japanese, so the Japanese rows run without any translator.
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/xrv_en.qm")));
            QApplication::installTranslator(&translator);
        }
        Walk walk(program, Check::Cuts);
        walk.everything();
        if (english) QApplication::removeTranslator(&translator);
        verifyNone(walk.problems);
    }

  private:
    static void programs() {
        QTest::addColumn<Program>("program");
        for (const auto& [name, program] : kPrograms) QTest::newRow(name) << program;
    }
};

XRV_REGISTER_TEST(TextsTest);

}  // namespace
}  // namespace xrv::testing

#include "texts_test.moc"
