#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

#include "catalogue/paced_run.h"
#include "catalogue/room_outcome.h"
#include "core/session.h"
#include "links/tcp_server_link.h"

namespace xrv {

// One unit's own run while the window serves the room: a Session of its own (its own image,
// working values, line assembly and accounting) on the unit's socket, paced by its replies on
// the event loop, so that any number run side by side and one unit's silence costs only that
// unit its bound. Its lines go to the program's traffic log, named by the unit.
class PeerRun : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Send, ReadBack };
    static constexpr MessageTemplate kStoppedText = XRV_MESSAGE("RoomRunDialog", "中止しました");
    static constexpr MessageTemplate kHungUpText = XRV_MESSAGE("RoomRunDialog", "切断されました");

    // Send: `image` is what is sent (a copy is taken). ReadBack: only its model is taken, and
    // image() holds what was read.
    PeerRun(TcpServerLink& server, int slot, Kind kind, const SettingsImage& image,
            Session& program, QObject* parent = nullptr);
    ~PeerRun() override;

    int slot() const { return slot_; }
    // The unit as it arrived (PeerEntry::arrival): a later unit in its slot is another one.
    quint64 arrival() const { return arrival_; }
    const QString& unitName() const { return name_; }
    Kind kind() const { return kind_; }
    void start();
    // 中止: ends the run where it is; nothing more is sent.
    void stop();
    bool finished() const { return paced_->finished(); }
    UnitOutcome outcome() const;
    int stepCount() const { return paced_->stepCount(); }
    int lastStep() const { return paced_->lastStep(); }
    // The item of the step under way or last performed.
    Message itemName() const;
    const SettingsImage& image() const { return image_; }

  signals:
    // A step went out or the run ended.
    void progressed();

  private:
    class Link;
    class ProgramTraffic;

    void received(std::string_view bytes);
    void afterEvent();
    void end();

    TcpServerLink& server_;
    int slot_;
    quint64 arrival_ = 0;
    Kind kind_;
    QString name_;
    SettingsImage image_;
    WorkingValues work_;
    std::unique_ptr<Notifier> notifier_;
    std::unique_ptr<Link> link_;
    std::unique_ptr<ProgramTraffic> traffic_;
    Session session_;
    std::unique_ptr<TimedRun> run_;
    std::unique_ptr<PacedRun> paced_;
    QTimer deadline_;
    bool ended_ = false;
};

}  // namespace xrv
