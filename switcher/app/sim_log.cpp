/*
 * Writes each call as one UTC-stamped line to a text file emptied on open, and flushes after each
 * line; until open succeeds, write does nothing.
 */
#include "sim_log.h"

#include <QDateTime>

#include "switcher/log_text.h"

namespace xrvsim {

bool SimLog::open(const QString& path, QString& error) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error = "cannot write the log " + path + ": " + file_.errorString();
        return false;
    }
    return true;
}

void SimLog::write(const QString& endpoint, char direction, std::string_view bytes) {
    if (!file_.isOpen()) return;
    const QString stamp = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // Events go in as given; the bytes of any other direction pass through logText first.
    const std::string text = direction == '!' ? std::string(bytes) : logText(bytes);
    file_.write((stamp + ' ' + endpoint + ' ' + direction + ' ').toUtf8());
    file_.write(text.data(), static_cast<qint64>(text.size()));
    file_.write("\n");
    file_.flush();
}

}  // namespace xrvsim
