#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace xrv::testing {

// Why "localhost" will not resolve to a loopback address on this machine, or empty when it
// will. Read from the hosts file rather than asked of the resolver, so that finding out never
// sends a query off the machine. A minimal system has no hosts file at all.
inline QString whyLocalhostDoesNotResolve(const QString& hostsFile = QStringLiteral("/etc/hosts")) {
    QFile file(hostsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return QStringLiteral("\"localhost\" does not resolve here: %1 cannot be read (%2); "
                              "Debian's netbase package provides it")
            .arg(hostsFile, file.errorString());
    }
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).section(QLatin1Char('#'), 0, 0);
        const QStringList fields = line.split(blanks, Qt::SkipEmptyParts);
        if (fields.size() < 2 || !fields[0].startsWith(QLatin1String("127."))) continue;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            if (fields[i].compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return {};
        }
    }
    return QStringLiteral("\"localhost\" does not resolve here: %1 maps it to no IPv4 loopback "
                          "address")
        .arg(hostsFile);
}

}  // namespace xrv::testing
