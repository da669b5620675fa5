/*
 * Converts through localtime_r, which fills a buffer owned by the caller.
 */
#include "platform/local_time.h"

namespace xrv::platform {

std::tm localTime(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return local;
}

}  // namespace xrv::platform
