#include "xrvnet/link_dialog_hooks.h"

#include <QDialog>
#include <QTest>

#include "tests/support/close_next_dialog.h"
#include "tests/support/qt_test_registry.h"
#include "window_fixture.h"

namespace xrv::xrvnet {
namespace {

using testing::closeNextDialog;
using testing::WindowFixture;

class LinkDialogHooksTest : public QObject {
    Q_OBJECT
  private slots:
    void eachLinkItemOpensItsDialogForTheModeInForce() {
        NetIni ini;
        ini.interfaceKind = kInterfaceTcp;
        WindowFixture f(ini);
        installLinkDialogs(f.window, f.app);
        const auto opened = [&](NetCommand command) {
            QAction* item = f.window.action(command);
            if (!item->isEnabled()) return QStringLiteral("greyed");
            QString seen;
            closeNextDialog(
                [&seen](QDialog* d) { seen = QString::fromLatin1(d->metaObject()->className()); });
            item->trigger();
            return seen;
        };
        QCOMPARE(opened(NetCommand::Interface), QStringLiteral("xrv::gui::ChoiceDialog"));
        QCOMPARE(opened(NetCommand::ClientServer), QStringLiteral("xrv::gui::ChoiceDialog"));
        QCOMPARE(opened(NetCommand::Model), QStringLiteral("xrv::gui::ChoiceDialog"));
        QCOMPARE(opened(NetCommand::TcpIp), QStringLiteral("xrv::gui::TcpIpDialog"));
        f.app.setClientServerMode(kServerMode);
        QCOMPARE(opened(NetCommand::TcpIp), QStringLiteral("xrv::gui::ServerDialog"));
        QCOMPARE(opened(NetCommand::Serial), QStringLiteral("greyed"));  // TCP/IP in force
    }
};

XRV_REGISTER_TEST(LinkDialogHooksTest);

}  // namespace
}  // namespace xrv::xrvnet

#include "link_dialog_hooks_test.moc"
