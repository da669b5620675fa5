#pragma once

#include <optional>
#include <vector>

#include "catalogue/check_table.h"
#include "catalogue/runs.h"

namespace xrv {

// The check after a send-all: everything is read back and compared with what was sent. The
// image is put back as it was, whatever the read-back brought, so the check changes nothing.
class SendCheck {
  public:
    explicit SendCheck(Session& session) : session_(session), readBack_(session, false) {}

    ReadBackRun& run() { return readBack_; }
    // Keeps what was sent; then the read-back may start.
    void begin() { sent_ = session_.image; }
    // Once the read-back has ended: the image is put back; the places that differ when it
    // read everything, nullopt when it stopped short.
    std::optional<std::vector<CheckRow>> end();

  private:
    Session& session_;
    ReadBackRun readBack_;
    std::optional<SettingsImage> sent_;
};

}  // namespace xrv
