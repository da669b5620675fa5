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
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QTreeWidget>
#include <memory>

#include "core/send_path.h"
#include "core/settings_file.h"
#include "core/traffic_text.h"
#include "core/working_values.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/qt_text.h"
#include "dialogs/status_view.h"
#include "dialogs/traffic_log_window.h"
#include "shell/link_dialogs.h"
#include "shell/main_window.h"
#include "tests/dialogs/box_watcher.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"
#include "tests/support/recording.h"
#include "xrvnet/xrvnet_shell.h"
#include "xrvset/xrvset_shell.h"

namespace xrv::testing {
namespace {

const QRegularExpression kJapanese(QStringLiteral("[\\x{3000}-\\x{30ff}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
constexpr QChar kOpen(0x27e6);   // ⟦
constexpr QChar kClose(0x27e7);  // ⟧

// Marks every text that the English catalogue holds, and hands back unmarked (as a program
// would show it untranslated) what it does not hold: a Japanese text left unmarked on screen
// either bypassed the translation or was never marked for the catalogue.
class PseudoTranslator : public QTranslator {
  public:
    PseudoTranslator() { QVERIFY(english_.load(QStringLiteral(":/i18n/xrv_en.qm"))); }
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (english_.translate(context, source, disambiguation, n).isNull()) return {};
        return kOpen + QString::fromUtf8(source) + kClose;
    }
    bool isEmpty() const override { return false; }

  private:
    QTranslator english_;
};

// What stands outside every mark.
QString unmarked(QString text) {
    for (;;) {
        const qsizetype close = text.indexOf(kClose);
        if (close < 0) return text;
        const qsizetype open = text.lastIndexOf(kOpen, close);
        text.remove(open < 0 ? 0 : open, close - (open < 0 ? 0 : open) + 1);
    }
}

// Every text a widget tree shows, with the widget that shows it.
void collect(QWidget* widget, QList<std::pair<QWidget*, QString>>& texts) {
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
    for (QAction* action : widget->actions()) {
        add(action->text());
        add(action->statusTip());
        add(action->toolTip());
        add(action->iconText());
    }
    if (auto* view = qobject_cast<gui::StatusView*>(widget)) {
        for (const StatusText& text : view->picture().texts) add(gui::StatusView::shown(text));
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        for (int i = 0; header->model() && i < header->count(); ++i) {
            add(header->model()->headerData(i, header->orientation()).toString());
        }
    }
    for (QObject* child : widget->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) collect(w, texts);
    }
}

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
        if (text.isEmpty() || text.contains(QLatin1Char('\n'))) return;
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
        int frame = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                         style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button));
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            frame = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
        }
        check(button, button->text(), button->width() - frame);
    }
    for (QGroupBox* group : top->findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(top)) continue;
        check(group, group->title(), group->width() - 8);
    }
    // Every entry of a list as it stands once chosen (its drop-down grows to the widest).
    for (QComboBox* list : top->findChildren<QComboBox*>()) {
        if (!list->isVisibleTo(top)) continue;
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        const int room =
            list->style()
                ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list)
                .width();
        for (int i = 0; i < list->count(); ++i) check(list, list->itemText(i), room);
    }
    // The column headings of lists and tables, and the cells they hold.
    for (QTreeWidget* tree : top->findChildren<QTreeWidget*>()) {
        if (!tree->isVisibleTo(top)) continue;
        QHeaderView* header = tree->header();
        const QStyle* style = header->style();
        const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int indicator =
            header->isSortIndicatorShown()
                ? style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin / 2
                : 0;
        for (int column = 0; column < tree->columnCount(); ++column) {
            // The last column stretches to what the list leaves it.
            if (header->isSectionHidden(column) || column == tree->columnCount() - 1) continue;
            check(header, tree->headerItem()->text(column),
                  header->sectionSize(column) - margin - indicator);
            for (int row = 0; row < tree->topLevelItemCount(); ++row) {
                QTreeWidgetItem* item = tree->topLevelItem(row);
                check(tree, item->text(column), tree->columnWidth(column) - margin);
            }
        }
    }
    return found;
}

using shell::Command;

enum class Check { Marks, Cuts };

// Opens every window, dialog and menu of a program, and checks each as it stands.
struct Walk {
    Walk(const shell::ShellEdition& shell, Check check)
        : check_(check),
          app(shell, {}, notifier, dir.filePath(QStringLiteral("settings.ini"))),
          window(app, gui::FilePicker{[](QWidget*, const std::string&) { return QString(); },
                                      [](QWidget*, const std::string&) { return QString(); }}) {
        shell::installLinkDialogs(window, app);
        window.show();
    }

    void look(QWidget* top) {
        problems << (check_ == Check::Marks ? unmarkedTexts(top) : cutTexts(top));
    }

    // The window with its menus and toolbar, and every dialog its commands open.
    void everything(const shell::ShellEdition& shell) {
        look(&window);
        // What the traffic log window shows of its own.
        tellTraffic(app.session, TrafficDirection::Out, std::string(kTrafficTextLimit + 1, 'A'));
        tellLinkEvent(app.session, "COM1", kConnectedEvent);
        for (const shell::CommandText& text : shell.commands) {
            QAction* action = window.action(text.command);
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
            NextDialogCloser closer([this](QDialog* dialog) { look(dialog); });
            action->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(closer.seen() || !QApplication::activeModalWidget(), 2000);
            if (QWidget* log = window.trafficLogWindow(); log && log->isVisible()) {
                look(log);
                log->close();
            }
        }
    }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    Check check_;
    shell::ShellApp app;
    shell::MainWindow window;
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
        BoxWatcher watcher(QMessageBox::No);
        raise();
        const bool shown = QTest::qWaitFor(
            [&] { return !watcher.seen.empty() && !QApplication::activeModalWidget(); }, 5000);
        QStringList found;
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
    QString openPath;
};

enum class Box { NoLink, ExitQuestion };

// Every problem is named, however many: a failure message of its own is cut short.
void verifyNone(const QStringList& problems) {
    for (const QString& problem : problems) qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 found").arg(problems.size())));
}

class TextsTest : public QObject {
    Q_OBJECT
  private slots:
    // The main windows, their menus, toolbars and dialogs, and the traffic log window.
    void everyTextComesThroughTheCatalogue_data() { programs(); }
    void everyTextComesThroughTheCatalogue() {
        QFETCH(const void*, shell);
        PseudoTranslator pseudo;
        QApplication::installTranslator(&pseudo);
        Walk walk(*static_cast<const shell::ShellEdition*>(shell), Check::Marks);
        walk.everything(*static_cast<const shell::ShellEdition*>(shell));
        QApplication::removeTranslator(&pseudo);
        verifyNone(walk.problems);
    }

    // A representative set of boxes, each raised through the program.
    void everyBoxComesThroughTheCatalogue_data() {
        QTest::addColumn<const void*>("shell");
        QTest::addColumn<Box>("box");
        const std::pair<const char*, Box> boxes[] = {{"no link", Box::NoLink},
                                                     {"exit question", Box::ExitQuestion}};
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
        BoxWalk walk(*static_cast<const shell::ShellEdition*>(shell), std::move(settings));
        QStringList problems;
        switch (box) {
            case Box::NoLink:
                problems = walk.boxes([&] { walk.window.action(Command::Status)->trigger(); });
                break;
            case Box::ExitQuestion:
                walk.app.work.modified = 1;
                // Answered "No": the program offers to save, and stays open when that is cancelled.
                problems = walk.boxes([&] { walk.window.action(Command::Exit)->trigger(); });
                break;
        }
        QApplication::removeTranslator(&pseudo);
        verifyNone(problems);
    }

    void nothingIsCut_data() {
        QTest::addColumn<const void*>("shell");
        QTest::addColumn<bool>("english");
        for (const bool english : {false, true}) {
            const char* language = english ? "en" : "ja";
            QTest::addRow("XRVSET %s", language) << static_cast<const void*>(&xrvset::kXrvsetShell) << english;
            QTest::addRow("XRVNET %s", language) << static_cast<const void*>(&xrvnet::kXrvnetShell) << english;
        }
    }
    void nothingIsCut() {
        QFETCH(const void*, shell);
        QFETCH(bool, english);
        QTranslator translator;
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/xrv_en.qm")));
            QApplication::installTranslator(&translator);
        }
        Walk walk(*static_cast<const shell::ShellEdition*>(shell), Check::Cuts);
        walk.everything(*static_cast<const shell::ShellEdition*>(shell));
        if (english) QApplication::removeTranslator(&translator);
        verifyNone(walk.problems);
    }

  private:
    static void programs() {
        QTest::addColumn<const void*>("shell");
        QTest::newRow("XRVSET") << static_cast<const void*>(&xrvset::kXrvsetShell);
        QTest::newRow("XRVNET") << static_cast<const void*>(&xrvnet::kXrvnetShell);
    }
};

XRV_REGISTER_TEST(TextsTest);

}  // namespace
}  // namespace xrv::testing

#include "texts_test.moc"
