#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <string_view>

#include "core/session.h"
#include "links/serial_device.h"
#include "platform/com_ports.h"

namespace xrv {

using platform::kComPortCount;

// The device behind each of "COM1".."COM6" (index = comPort).
using ComDevices = std::array<QString, kComPortCount>;

// What the COM numbers open when no profile names their devices.
ComDevices defaultComDevices();
// The device paths as the profile or INI file holds them.
ComDevices comDevicesOf(const platform::ComDevicePaths& paths);

inline constexpr std::string_view kMissFileOpen = "Miss! File Open";
inline constexpr std::string_view kMissMaskSet = "Miss! Mask Set";
inline constexpr std::string_view kMissBufferSet = "Miss! Buffer Set";
inline constexpr std::string_view kMissTimeOutSet = "Miss! Time Out Set";
inline constexpr std::string_view kMissSetCommState = "Miss! Set Comm State";

// A write the line has not taken within this time is discarded.
inline constexpr int kSerialWriteTimeoutMs = 1000;

// The COM port link. Bytes are read on the thread that owns this object (the user-interface
// thread); each complete reply line goes to handleReplyLine in order of arrival.
class SerialLink : public QObject {
    Q_OBJECT
  public:
    SerialLink(Session& session, ComDevices devices, QObject* parent = nullptr);
    // The same over `device` in place of the system's (a stand-in line).
    SerialLink(Session& session, ComDevices devices, std::unique_ptr<SerialDevice> device,
               QObject* parent = nullptr);
    ~SerialLink() override;

    // Opens the device of session.work.comPort at the edition's baud rate. Failures are shown
    // as the five configuration boxes; the link then stays closed and writes go nowhere.
    void openSerialLink();
    // The same on an explicit device path (the command-line tool, tests).
    void openDevice(const QString& path);
    void closeSerialLink();
    bool isOpen() const { return device_->isOpen(); }

    // 0 (the default) means the edition's rate.
    void setBaudRate(int baud) { baudOverride_ = baud; }
    int baudRate() const;

    // Starts a write of the framed bytes; never waits.
    void write(std::string_view framed);

    const ComDevices& devices() const { return devices_; }
    // "COM1 (/dev/ttyUSB0)"; the device alone when it was opened by path.
    QString peerText() const;
    // The two parts of peerText: "COM1" (empty for a device opened by its path) and the path.
    QString comName() const { return comName_; }
    QString devicePath() const { return path_; }
    // Bytes handed to write() that the line has not taken yet.
    qint64 pendingWriteBytes() const { return device_->isOpen() ? device_->bytesToWrite() : 0; }
    // Why the device did not open.
    QString errorString() const { return device_->errorString(); }

  signals:
    // The device went away while open (unplugged adapter, closed pseudo-terminal).
    void deviceLost(const QString& reason);

  private:
    void showFailure(const Message& text);
    void onReadyRead();
    void onBytesWritten();
    void onWriteTimeout();
    void onFailed();

    Session& session_;
    ComDevices devices_;
    std::unique_ptr<SerialDevice> device_;
    LineAssembler lines_;
    QTimer writeTimer_;
    QString path_;     // the device last opened
    QString comName_;  // "COM1" when opened by its COM number
    int baudOverride_ = 0;
    bool draining_ = false;
    bool closing_ = false;
};

}  // namespace xrv
