#include <windows.h>

#include <QWinEventNotifier>

#include "links/serial_device.h"

namespace xrv {

namespace {

constexpr DWORD kQueueBytes = 4096;

// Overlapped reads and writes, each with an event that the event loop watches. A one-byte read
// stays pending until a byte comes; what is queued behind it is then read at once. (Waiting for
// a comm event would do on Windows, but under Wine such a wait on a pseudo-terminal ends at once,
// cancelled.)
class CommDevice : public SerialDevice {
  public:
    CommDevice() {
        for (OVERLAPPED* o : {&watchOp_, &readOp_, &writeOp_}) {
            o->hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        }
        watchNotifier_.setHandle(watchOp_.hEvent);
        writeNotifier_.setHandle(writeOp_.hEvent);
        connect(&watchNotifier_, &QWinEventNotifier::activated, this, [this] { onReceived(); });
        connect(&writeNotifier_, &QWinEventNotifier::activated, this, [this] { onWritten(); });
    }
    ~CommDevice() override {
        close();
        for (OVERLAPPED* o : {&watchOp_, &readOp_, &writeOp_}) CloseHandle(o->hEvent);
    }

    bool open(const QString& path, int baud) override {
        close();
        // COM10 and higher open only with this prefix. COM3 becomes \\.\COM3; a path that already
        // has it stays as it is.
        const QString name = path.startsWith(QLatin1String("\\\\.\\")) ? path : "\\\\.\\" + path;
        handle_ = CreateFileW(reinterpret_cast<const wchar_t*>(name.utf16()),
                              GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OVERLAPPED, nullptr);
        if (handle_ == INVALID_HANDLE_VALUE) return fail();
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!GetCommState(handle_, &dcb)) return failAndClose();
        dcb.BaudRate = static_cast<DWORD>(baud);
        dcb.ByteSize = 8;
        dcb.Parity = EVENPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = TRUE;
        dcb.fOutxCtsFlow = TRUE;
        dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fAbortOnError = FALSE;
        if (!SetCommState(handle_, &dcb)) return failAndClose();
        return true;
    }

    void close() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        watchNotifier_.setEnabled(false);
        writeNotifier_.setEnabled(false);
        CancelIo(handle_);
        DWORD n = 0;
        // The system writes into the operations' structures until they have ended.
        if (watching_) GetOverlappedResult(handle_, &watchOp_, &n, TRUE);
        if (!sending_.isEmpty()) GetOverlappedResult(handle_, &writeOp_, &n, TRUE);
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        wanted_ = false;
        watching_ = false;
        sending_.clear();
        queued_.clear();
        received_.clear();
    }
    bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
    platform::SerialHandle handle() const override { return handle_; }

    // The watching read starts once the timeouts it depends on are set.
    bool watchReceived() override {
        if (!isOpen()) return fail();
        wanted_ = true;
        return true;
    }
    bool resetBuffers() override {
        if (!isOpen() || !SetupComm(handle_, kQueueBytes, kQueueBytes)) return fail();
        return PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR) || fail();
    }
    // No timeouts: a read ends when it has all it asked for, so the one-byte read waits for a
    // byte and the read of what is queued ends at once. Writes are bounded by the link.
    bool setReadTimeouts() override {
        COMMTIMEOUTS none{};
        if (!isOpen() || !SetCommTimeouts(handle_, &none)) return fail();
        return !wanted_ || watching_ || startWatch();
    }
    void discardOutput() override {
        if (!isOpen()) return;
        queued_.clear();
        PurgeComm(handle_, PURGE_TXABORT | PURGE_TXCLEAR);
    }

    void write(const QByteArray& bytes) override {
        if (!isOpen()) return;
        queued_ += bytes;
        // writeOp_ serves one write at a time. With 20 bytes in flight, 10 more wait in queued_
        // and bytesToWrite() gives 30.
        if (sending_.isEmpty()) startWrite();
    }
    qint64 bytesToWrite() const override { return sending_.size() + queued_.size(); }
    QByteArray readAll() override { return std::exchange(received_, {}); }
    QString errorString() const override { return error_; }

  private:
    bool fail() {
        error_ = qt_error_string(static_cast<int>(GetLastError()));
        return false;
    }
    bool failAndClose() {
        // The error is fetched before CloseHandle, which may change it.
        fail();
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return false;
    }

    // Whether an operation whose event fired has ended; the notifier may report an event
    // that was since reset.
    bool ended(OVERLAPPED& op, DWORD& n, bool& ok) {
        ok = GetOverlappedResult(handle_, &op, &n, FALSE) != FALSE;
        return ok || GetLastError() != ERROR_IO_INCOMPLETE;
    }

    bool startWatch() {
        ResetEvent(watchOp_.hEvent);
        // A read that ends at once signals its event too.
        if (!ReadFile(handle_, &first_, 1, nullptr, &watchOp_) &&
            GetLastError() != ERROR_IO_PENDING) {
            return fail();
        }
        watching_ = true;
        watchNotifier_.setEnabled(true);
        return true;
    }

    void onReceived() {
        DWORD n = 0;
        bool ok = false;
        if (!ended(watchOp_, n, ok)) return;
        watching_ = false;
        watchNotifier_.setEnabled(false);
        if (!ok || !readQueued(n)) {
            fail();
            emit failed();
            return;
        }
        if (!received_.isEmpty()) emit readyRead();
        // The reader may have closed the device, or closed and opened it again.
        if (isOpen() && wanted_ && !watching_ && !startWatch()) emit failed();
    }

    bool readQueued(DWORD watched) {
        if (watched == 1) received_ += first_;
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(handle_, &errors, &status)) return false;
        if (status.cbInQue == 0) return true;
        QByteArray chunk(static_cast<qsizetype>(status.cbInQue), '\0');
        DWORD n = 0;
        ResetEvent(readOp_.hEvent);
        if (!ReadFile(handle_, chunk.data(), status.cbInQue, nullptr, &readOp_) &&
            GetLastError() != ERROR_IO_PENDING) {
            return false;
        }
        if (!GetOverlappedResult(handle_, &readOp_, &n, TRUE)) return false;
        received_ += chunk.left(static_cast<qsizetype>(n));
        return true;
    }

    void startWrite() {
        sending_ = std::exchange(queued_, {});
        ResetEvent(writeOp_.hEvent);
        if (!WriteFile(handle_, sending_.constData(), static_cast<DWORD>(sending_.size()), nullptr,
                       &writeOp_) &&
            GetLastError() != ERROR_IO_PENDING) {
            fail();
            // Cleared so that a later write() can start again and close() does not wait for a
            // write that never began.
            sending_.clear();
            emit failed();
            return;
        }
        writeNotifier_.setEnabled(true);
    }

    // Without write timeouts a write ends when the line has taken it all or it was purged.
    void onWritten() {
        DWORD n = 0;
        bool ok = false;
        if (!ended(writeOp_, n, ok)) return;
        writeNotifier_.setEnabled(false);
        sending_.clear();
        if (isOpen() && !queued_.isEmpty()) startWrite();
        emit bytesWritten();
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    OVERLAPPED watchOp_{};
    OVERLAPPED readOp_{};
    OVERLAPPED writeOp_{};
    char first_ = 0;
    bool wanted_ = false;
    bool watching_ = false;
    QWinEventNotifier watchNotifier_;
    QWinEventNotifier writeNotifier_;
    QByteArray sending_;
    QByteArray queued_;
    QByteArray received_;
    QString error_;
};

}  // namespace

std::unique_ptr<SerialDevice> makeSerialDevice() {
    return std::make_unique<CommDevice>();
}

}  // namespace xrv
