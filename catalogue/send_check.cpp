#include "catalogue/send_check.h"

namespace xrv {

std::optional<std::vector<CheckRow>> SendCheck::end() {
    if (!sent_) return std::nullopt;
    const SettingsImage read = session_.image;
    session_.image = *sent_;
    sent_.reset();
    if (!readBack_.progress().closeDialog) return std::nullopt;  // stopped short
    return checkRows(session_.image, read, session_.edition);
}

}  // namespace xrv
