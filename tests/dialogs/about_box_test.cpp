/*
 * Opens the about box once for each edition and checks that it is at least as wide as its title
 * bar needs. The data function supplies the edition and caption, and a closer measures the dialog
 * while it is open.
 */
#include "dialogs/about_box.h"

#include <QTest>

#include "dialogs/message_box.h"
#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"

namespace xrv::gui {
namespace {

class AboutBoxTest : public QObject {
    Q_OBJECT
  private slots:
    void isWideEnoughForItsCaption_data() {
        QTest::addColumn<bool>("net");
        QTest::addColumn<QString>("title");
        QTest::newRow("XRVSET") << false << QStringLiteral("XRVSETのﾊﾞｰｼﾞｮﾝ情報");
        QTest::newRow("XRVNET") << true << QStringLiteral("XRVNETのﾊﾞｰｼﾞｮﾝ情報");
    }
    void isWideEnoughForItsCaption() {
        QFETCH(bool, net);
        QFETCH(QString, title);
        QPixmap picture(32, 32);
        picture.fill(Qt::gray);
        int width = 0;
        int needed = 0;
        // Must exist before showAboutBox is called. It stores the sizes in locals, so they can be
        // checked after the box has closed.
        const testing::NextDialogCloser closer([&](QDialog* d) {
            width = d->width();
            needed = titleBarWidth(*d, d->windowTitle());
        });
        showAboutBox(nullptr, title, picture, net ? kXrvnetEdition : kXrvsetEdition);
        // Also fails if the closer never ran, since needed would still be 0.
        QVERIFY(needed > 208);
        QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
    }
};

XRV_REGISTER_TEST(AboutBoxTest);

}  // namespace
}  // namespace xrv::gui

#include "about_box_test.moc"
