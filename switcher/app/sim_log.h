#pragma once

#include <QFile>
#include <QString>
#include <string_view>

namespace xrvsim {

// The traffic log: one time-stamped line per line in or out, password numbers masked.
class SimLog {
  public:
    bool open(const QString& path, QString& error);
    bool enabled() const { return file_.isOpen(); }
    // `direction` is '<' for a line received, '>' for bytes written, '!' for an event.
    void write(const QString& endpoint, char direction, std::string_view bytes);

  private:
    QFile file_;
};

}  // namespace xrvsim
