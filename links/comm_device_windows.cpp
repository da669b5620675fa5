/*
 * Drives a Windows serial port with overlapped I/O from the event loop. After open(),
 * watchReceived() arms a wait for arriving bytes; its event leads to onReceived(), which moves
 * what is queued into received_, emits readyRead and arms the wait again. Written bytes gather in
 * queued_ while one write is in flight from sending_, and onWritten() starts the next. close()
 * ends both operations before it gives up the handle.
 */
#include <windows.h>

#include <QWinEventNotifier>

#include "links/serial_device.h"

namespace xrv {

namespace {

constexpr DWORD kQueueBytes = 4096;

// Overlapped reads and writes; an event per operation, watched by the event loop. A byte that
// arrives wakes the comm-event wait, and a read then takes what is queued without waiting.
class CommDevice : public SerialDevice {
  public:
    CommDevice() {
        // Manual-reset events stay signalled until the code resets them, so GetOverlappedResult
        // can still see an end that a notifier has already noticed. readOp_ gets no notifier
        // because readQueued() waits for it itself.
        for (OVERLAPPED* o : {&waitOp_, &readOp_, &writeOp_}) {
            o->hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        }
        waitNotifier_.setHandle(waitOp_.hEvent);
        writeNotifier_.setHandle(writeOp_.hEvent);
        connect(&waitNotifier_, &QWinEventNotifier::activated, this, [this] { onReceived(); });
        connect(&writeNotifier_, &QWinEventNotifier::activated, this, [this] { onWritten(); });
    }
    ~CommDevice() override {
        close();
        for (OVERLAPPED* o : {&waitOp_, &readOp_, &writeOp_}) CloseHandle(o->hEvent);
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
        // The notifiers go first, so that a cancelled operation does not come back as onReceived()
        // or onWritten().
        waitNotifier_.setEnabled(false);
        writeNotifier_.setEnabled(false);
        CancelIo(handle_);
        DWORD n = 0;
        // The system writes into the operations' structures until they have ended.
        if (waiting_) GetOverlappedResult(handle_, &waitOp_, &n, TRUE);
        // A non-empty sending_ means a write is in flight, and its bytes must stay in place until
        // that write has ended.
        if (!sending_.isEmpty()) GetOverlappedResult(handle_, &writeOp_, &n, TRUE);
        CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        waiting_ = false;
        sending_.clear();
        queued_.clear();
        received_.clear();
    }
    bool isOpen() const override { return handle_ != INVALID_HANDLE_VALUE; }
    platform::SerialHandle handle() const override { return handle_; }

    bool watchReceived() override {
        if (!isOpen() || !SetCommMask(handle_, EV_RXCHAR)) return fail();
        return startWait();
    }
    bool resetBuffers() override {
        if (!isOpen() || !SetupComm(handle_, kQueueBytes, kQueueBytes)) return fail();
        return PurgeComm(handle_, PURGE_RXCLEAR | PURGE_TXCLEAR) || fail();
    }
    void discardOutput() override {
        if (!isOpen()) return;
        // sending_ is left alone: the purge ends the write in flight, and onWritten() then clears
        // it.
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

    bool startWait() {
        ResetEvent(waitOp_.hEvent);
        // A wait that ends at once signals its event too.
        if (!WaitCommEvent(handle_, &events_, &waitOp_) && GetLastError() != ERROR_IO_PENDING) {
            return fail();
        }
        waiting_ = true;
        waitNotifier_.setEnabled(true);
        return true;
    }

    void onReceived() {
        DWORD n = 0;
        waiting_ = false;
        if (!GetOverlappedResult(handle_, &waitOp_, &n, FALSE) || !readQueued()) {
            fail();
            // The manual-reset event is still signalled, so an enabled notifier would fire again
            // and again.
            waitNotifier_.setEnabled(false);
            emit failed();
            return;
        }
        if (!received_.isEmpty()) emit readyRead();
        // A readyRead handler may have closed the port, or run an event loop in which a nested
        // call already armed the wait. waitOp_ must not carry a second one.
        if (isOpen() && !waiting_ && !startWait()) emit failed();
    }

    // The timeouts make a read return at once with what is queued.
    bool readQueued() {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(handle_, &errors, &status)) return false;
        // An earlier read may already have taken the bytes behind this event; that is no failure.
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
        GetOverlappedResult(handle_, &writeOp_, &n, FALSE);
        writeNotifier_.setEnabled(false);
        sending_.clear();
        // The next write starts before the signal, so a listener still sees the queued bytes in
        // bytesToWrite().
        if (isOpen() && !queued_.isEmpty()) startWrite();
        emit bytesWritten();
    }

    HANDLE handle_ = INVALID_HANDLE_VALUE;
    OVERLAPPED waitOp_{};
    OVERLAPPED readOp_{};
    OVERLAPPED writeOp_{};
    // A member because the system may fill it when the wait ends, after startWait() has returned.
    DWORD events_ = 0;
    bool waiting_ = false;
    QWinEventNotifier waitNotifier_;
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
