#pragma once

#include <QHostAddress>
#include <QString>
#include <optional>
#include <vector>

namespace xrv::cli {

// One line of a push map: the unit that dials in from `address` receives `file`.
struct PushMapEntry {
    QHostAddress address;
    QString file;  // relative paths already taken from the map's folder
    int line = 0;
};

// The lines "ADDRESS,SETTINGS-FILE" of a push map (UTF-8; blank lines and lines whose first
// character other than white space is '#' are skipped). Relative paths are taken from
// `folder`. An address given twice, a line without a comma, an address that is not one or an
// empty file name is refused: nullopt, and `error` names the line.
std::optional<std::vector<PushMapEntry>> parsePushMap(const QString& text, const QString& folder,
                                                      QString& error);

}  // namespace xrv::cli
