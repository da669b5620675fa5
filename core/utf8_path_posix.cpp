/*
 * Uses the UTF-8 bytes as the path without converting them.
 */
#include "core/utf8_path.h"

namespace xrv {

std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return utf8;
}

}  // namespace xrv
