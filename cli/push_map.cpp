#include "cli/push_map.h"

#include <QDir>
#include <QStringList>

#include "links/tcp_common.h"

namespace xrv::cli {

std::optional<std::vector<PushMapEntry>> parsePushMap(const QString& text, const QString& folder,
                                                      QString& error) {
    std::vector<PushMapEntry> entries;
    QString body = text;
    if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
    const QStringList lines = body.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const auto fail = [&](const QString& why) {
            error = QString("line %1: %2").arg(number).arg(why);
            return std::nullopt;
        };
        const qsizetype comma = line.indexOf(u',');
        if (comma < 0) return fail("'" + line + "' is not ADDRESS,SETTINGS-FILE");
        const QString addressText = line.left(comma).trimmed();
        const QString file = line.mid(comma + 1).trimmed();
        const QHostAddress address(addressText);
        if (address.isNull()) return fail("'" + addressText + "' is not an IP address");
        if (file.isEmpty()) return fail("no settings file for " + addressText);
        for (const PushMapEntry& earlier : entries) {
            if (sameHost(earlier.address, address)) {
                return fail(addressText +
                            QString(" is named twice (also on line %1)").arg(earlier.line));
            }
        }
        entries.push_back({address, QDir::cleanPath(QDir(folder).absoluteFilePath(file)), number});
    }
    return entries;
}

}  // namespace xrv::cli
