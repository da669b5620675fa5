/*
 * Checks that standard Qt dialogs, fonts and drop-down lists come out in their Japanese form.
 * Texts are read from live widgets, so a box or dialog has to be open when its buttons are
 * inspected. The font checks depend on the fonts installed on the machine.
 */
#include "dialogs/japanese_look.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

#include "box_watcher.h"
#include "dialogs/gui_notifier.h"
#include "dialogs/item_lists.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

using testing::BoxWatcher;

class JapaneseLookTest : public QObject {
    Q_OBJECT
  private slots:
    void questionButtonsSpeakJapanese() {
        GuiNotifier notifier("XRVSET");
        // The watcher answers the box with No, so that ask can return without a user.
        BoxWatcher watcher(QMessageBox::No);
        QStringList buttons;
        // The callback is registered before the question is asked, because ask does not return
        // until the box closes. The button texts are copied while the box still exists.
        watcher.whileNextBoxOpen([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            buttons << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
        });
        notifier.ask("XRVSET", "データを保存せずに終了しますか？");
        QCOMPARE(buttons, (QStringList{"はい(&Y)", "いいえ(&N)"}));
    }

    void fileDialogSpeaksJapanese() {
        QFileDialog dialog;
        // A native dialog has no QPushButton children to search, so the Qt version is forced.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.show();
        QStringList texts;
        for (const QPushButton* b : dialog.findChildren<QPushButton*>()) texts << b->text();
        QVERIFY2(texts.contains(QStringLiteral("開く(&O)")) &&
                     texts.contains(QStringLiteral("キャンセル")),
                 qPrintable(texts.join(", ")));
    }

    void namedFontsMapToOnePresentJapaneseFamily() {
        // Names are tried in order, and an absent family is passed over.
        QCOMPARE(presentFamily({"No Such Family", "IPAPGothic"}), QStringLiteral("IPAPGothic"));
        // When no name matches, the result is still some installed family that covers Japanese.
        QVERIFY(QFontDatabase::families(QFontDatabase::Japanese)
                    .contains(presentFamily({"No Such Family"})));
        // The Debian font stands in for both, and is what the widgets really draw with.
        QCOMPARE(QFontInfo(dialogFont()).family(), QStringLiteral("IPAPGothic"));
        QCOMPARE(QFontInfo(fixedTitleFont()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QApplication::font().family(), dialogFont().family());
        QCOMPARE(QApplication::font().pointSize(), 9);
    }

    void longListOpensAsAScrollingWindowOfSixteenRows() {
        QWidget owner;
        owner.resize(400, 300);
        QComboBox* list = addListGroup(QStringLiteral("Channel no."), nullptr, &owner);
        std::vector<std::string> entries;
        // The list has to be much longer than sixteen entries, or the popup would not need to
        // scroll.
        for (int i = 1; i <= 128; ++i) entries.push_back(std::to_string(i));
        setEntries(list, entries);
        owner.show();
        list->showPopup();
        QAbstractItemView* view = list->view();
        QVERIFY(QTest::qWaitFor([&] { return view->isVisible(); }));
        const int row = view->sizeHintForRow(0);
        // One row of slack on either side allows for the frame. With rows of 20 pixels, heights
        // from 300 to 340 pass.
        QVERIFY2(view->height() <= 17 * row && view->height() >= 15 * row,
                 qPrintable(QString("%1 px for rows of %2 px").arg(view->height()).arg(row)));
        list->hidePopup();
    }
};

XRV_REGISTER_TEST(JapaneseLookTest);

}  // namespace
}  // namespace xrv::gui

#include "japanese_look_test.moc"
