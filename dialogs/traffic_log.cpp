#include "dialogs/traffic_log.h"

#include <QSaveFile>
#include <QTime>

#include "core/traffic_text.h"

namespace xrv::gui {

TrafficLog::TrafficLog(Session& session, QObject* parent) : QObject(parent), session_(session) {}

TrafficLog::~TrafficLog() {
    if (session_.traffic == this) session_.traffic = nullptr;
}

bool TrafficLog::openFile(const QString& path, QString& error) {
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = file_.errorString();
        return false;
    }
    listen();
    return true;
}

void TrafficLog::setShown(bool shown) {
    shown_ = shown;
    listen();
}

void TrafficLog::listen() {
    session_.traffic = shown_ || file_.isOpen() ? this : nullptr;
}

void TrafficLog::clear() {
    lines_.clear();
}

bool TrafficLog::save(const QString& path) const {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    for (const QString& line : lines_) out.write((line + QLatin1Char('\n')).toUtf8());
    return out.commit();
}

void TrafficLog::onLine(TrafficDirection direction, std::string_view peer, std::string_view line) {
    ++formatted_;
    const std::string text = trafficText(line);
    const QString shown =
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) +
        (direction == TrafficDirection::Out ? QStringLiteral(" 送信 ") : QStringLiteral(" 受信 ")) +
        QString::fromUtf8(peer.data(), static_cast<qsizetype>(peer.size())) + QLatin1Char(' ') +
        QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    keep(shown);
}

void TrafficLog::onEvent(std::string_view peer, std::string_view text) {
    ++formatted_;
    keep(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" 通知 ") +
         QString::fromUtf8(peer.data(), static_cast<qsizetype>(peer.size())) + QLatin1Char(' ') +
         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TrafficLog::keep(const QString& shown) {
    if (file_.isOpen()) {
        file_.write((shown + QLatin1Char('\n')).toUtf8());
        file_.flush();
    }
    lines_.push_back(shown);
    if (lines_.size() > kLineLimit) lines_.pop_front();
    emit lineAdded(shown);
}

}  // namespace xrv::gui
