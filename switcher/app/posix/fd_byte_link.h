#pragma once

#include <QByteArray>

#include "byte_link.h"

class QSocketNotifier;

namespace xrvsim {

// A non-blocking terminal descriptor (pseudo-terminal master or serial device). Writes that the
// terminal cannot take at once wait in order until it can.
class FdByteLink : public ByteLink {
    Q_OBJECT
  public:
    // Takes ownership of `fd`.
    explicit FdByteLink(int fd, QObject* parent = nullptr);
    ~FdByteLink() override;
    void writeBytes(const QByteArray& bytes) override;
    void closeLink() override {}
    bool canClose() const override { return false; }

  private:
    void readReady();
    void flush();

    int fd_;
    QSocketNotifier* readNotifier_;
    QSocketNotifier* writeNotifier_;
    QByteArray pending_;
};

}  // namespace xrvsim
