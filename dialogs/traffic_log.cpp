/*
 * Sits on the session as its traffic observer and turns what it is told into timestamped log
 * lines. Lines and events both end in add(), which composes the text, writes it to the file,
 * stores it and signals the change. A line has two wordings, the Japanese one that is saved and
 * the one in the chosen language that is shown.
 */
#include "dialogs/traffic_log.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTime>

#include "core/traffic_text.h"
#include "dialogs/qt_text.h"

namespace xrv::gui {

TrafficLog::TrafficLog(Session& session, QObject* parent) : QObject(parent), session_(session) {
    session_.traffic = this;
}

TrafficLog::~TrafficLog() {
    // Another observer may have taken the place since, so only this log's own entry is withdrawn.
    // The session must outlive the log.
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
    // QSaveFile remembers a failed write and then fails here, leaving a file already at that path
    // as it was.
    return out.commit();
}

void TrafficLog::onLine(TrafficDirection direction, std::string_view peer, std::string_view line) {
    const Kind& kind = direction == TrafficDirection::Out ? sent_ : received_;
    const TrafficText text = trafficText(line);
    if (text.cutLength == 0) {
        add(kind, peer, text.shown, text.shown);
        return;
    }
    const Message cut(kTrafficCutText, {std::to_string(text.cutLength)});
    add(kind, peer, text.shown + cut.japanese(), text.shown + shownMessage(cut).toStdString());
}

void TrafficLog::onEvent(std::string_view peer, const Message& event) {
    add(notice_, peer, event.japanese(), shownMessage(event).toStdString());
}

// Looked up once, as the log is constructed, so a translator has to be installed before that;
// without a translation both words are the same.
TrafficLog::Kind TrafficLog::kind(const char* text) {
    return {text, QCoreApplication::translate("TrafficLog", text).toStdString()};
}

// `shown` is `text` in the chosen language.
void TrafficLog::add(const Kind& kind, std::string_view peer, std::string_view text,
                     std::string_view shown) {
    const std::string time =
        QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")).toStdString();
    const auto compose = [&](std::string_view word, std::string_view what) {
        std::string out;
        out.reserve(time.size() + word.size() + peer.size() + what.size() + 3);
        out.append(time).append(" ").append(word).append(" ").append(peer).append(" ").append(what);
        return out;
    };
    std::string line = compose(kind.saved, text);
    file_.write(line);
    const bool same = kind.shown == kind.saved && shown == text;
    // The line is moved away here, so the file write has to come first.
    store_.add(std::move(line), same ? std::string() : compose(kind.shown, shown));
    emit changed();
}

}  // namespace xrv::gui
