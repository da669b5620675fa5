#include "shell/link_status.h"

#include <QCoreApplication>

namespace xrv::shell {

namespace {

// `head`, `middle` and `tail` in a row, the middle shortened in its middle to fit `width`.
QString fitted(const QString& head, const QString& middle, const QString& tail,
               const QFontMetrics& metrics, int width) {
    const int room = width - metrics.horizontalAdvance(head + tail);
    return head + metrics.elidedText(middle, Qt::ElideMiddle, std::max(room, 0)) + tail;
}

QString serialText(const ShellApp& app, const QFontMetrics& metrics, int width) {
    const QString state = app.serial.isOpen() ? QCoreApplication::translate("LinkStatus", "接続中 ") : QCoreApplication::translate("LinkStatus", "未接続 ");
    QString settings = QStringLiteral(" %1 8E1").arg(app.serial.baudRate());
    if (app.session.edition.hasSlaveAddress && app.work.rsControl == 1) {
        settings += QCoreApplication::translate("LinkStatus", " RS-485 アドレス %1").arg(app.work.slaveAddress, 2, 10, QLatin1Char('0'));
    }
    const QString com = app.serial.comName();
    if (com.isEmpty()) return fitted(state, app.serial.devicePath(), settings, metrics, width);
    return fitted(state + com + QStringLiteral(" ("), app.serial.devicePath(),
                  QLatin1Char(')') + settings, metrics, width);
}

QString clientText(const ShellApp& app) {
    const QString state = app.client.connected()    ? QCoreApplication::translate("LinkStatus", "接続中")
                          : app.client.connecting() ? QCoreApplication::translate("LinkStatus", "接続しています")
                                                    : QCoreApplication::translate("LinkStatus", "未接続");
    const QString peer = app.client.peerText();
    return state + QStringLiteral(" TCP") + (peer.isEmpty() ? QString() : QLatin1Char(' ') + peer);
}

QString serverText(const ShellApp& app) {
    const TcpServerLink& server = app.server;
    const QString listening = server.listening()
                                  ? QCoreApplication::translate("LinkStatus", "待ち受け中 サーバー ") + server.listenText()
                                  : QCoreApplication::translate("LinkStatus", "停止中 サーバー");
    QString destination = server.peerText(server.destinationPeer());
    if (destination.isEmpty() && !server.lostDestination().isEmpty())
        destination = server.lostDestination() + QCoreApplication::translate("LinkStatus", " 切断");
    return QCoreApplication::translate("LinkStatus", "%1　%2　送信先 %3")
        .arg(listening, server.occupancyText(),
             destination.isEmpty() ? QCoreApplication::translate("LinkStatus", "なし") : destination);
}

}  // namespace

QString linkStatusText(const ShellApp& app, const QFontMetrics& metrics, int width) {
    if (app.work.interfaceKind != kInterfaceTcp) return serialText(app, metrics, width);
    return app.serverMode() ? serverText(app) : clientText(app);
}

}  // namespace xrv::shell
