#include "dialogs/traffic_log.h"

#include <QSaveFile>
#include <QTime>

#include "core/traffic_text.h"

namespace xrv::gui {

TrafficLog::TrafficLog(Session& session, QObject* parent) : QObject(parent), session_(session) {
    session_.traffic = this;
}

TrafficLog::~TrafficLog() {
    if (session_.traffic == this) session_.traffic = nullptr;
}

bool TrafficLog::openFile(const QString& path, QString& error) {
    std::string reason;
    if (!file_.open(path.toStdString(), reason)) {
        error = QString::fromLocal8Bit(reason.c_str());
        return false;
    }
    return true;
}

void TrafficLog::clear() {
    store_.clear();
    emit changed();
}

bool TrafficLog::save(const QString& path) const {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    for (std::uint64_t n = store_.first(); n < store_.end(); ++n) {
        const std::string& line = store_.at(n);
        out.write(line.data(), static_cast<qint64>(line.size()));
        out.write("\n", 1);
    }
    return out.commit();
}

void TrafficLog::onLine(TrafficDirection direction, std::string_view peer, std::string_view line) {
    add(direction == TrafficDirection::Out ? "送信" : "受信", peer, trafficText(line));
}

void TrafficLog::onEvent(std::string_view peer, std::string_view what) {
    add("通知", peer, what);
}

void TrafficLog::add(std::string_view kind, std::string_view peer, std::string_view text) {
    std::string line = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    line.reserve(line.size() + kind.size() + peer.size() + text.size() + 3);
    line.append(" ").append(kind).append(" ").append(peer).append(" ").append(text);
    file_.write(line);
    store_.add(std::move(line));
    emit changed();
}

}  // namespace xrv::gui
