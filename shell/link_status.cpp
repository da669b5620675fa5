#include "shell/link_status.h"

namespace xrv::shell {

namespace {

QString serialText(const ShellApp& app) {
    const QString line =
        app.serial.peerText() + QStringLiteral(" %1 8E1").arg(app.serial.baudRate());
    return app.serial.isOpen() ? line : line + QStringLiteral(" 未接続");
}

QString clientText(const ShellApp& app) {
    const QString state = app.client.connected()    ? QStringLiteral("接続中")
                          : app.client.connecting() ? QStringLiteral("接続しています")
                                                    : QStringLiteral("未接続");
    const QString peer = app.client.peerText();
    return QStringLiteral("TCP ") + (peer.isEmpty() ? QString() : peer + QLatin1Char(' ')) + state;
}

QString serverText(const ShellApp& app) {
    const TcpServerLink& server = app.server;
    const QString listening = server.listening()
                                  ? server.listenText() + QStringLiteral(" 待ち受け中")
                                  : QStringLiteral("停止中");
    QString destination = server.peerText(server.destinationPeer());
    if (destination.isEmpty() && !server.lostDestination().isEmpty())
        destination = server.lostDestination() + QStringLiteral(" 切断");
    return QStringLiteral("サーバー %1　接続 %2台　送信先 %3")
        .arg(listening)
        .arg(server.peers().size())
        .arg(destination.isEmpty() ? QStringLiteral("なし") : destination);
}

}  // namespace

QString linkStatusText(const ShellApp& app) {
    if (app.work.interfaceKind != kInterfaceTcp) return serialText(app);
    return app.serverMode() ? serverText(app) : clientText(app);
}

}  // namespace xrv::shell
