#include <windows.h>

#include "core/utf8_path.h"

namespace xrv {

// Not std::u8string's conversion: that throws on bytes that are no UTF-8, this replaces them.
std::filesystem::path pathFromUtf8(const std::string& utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(),
                          static_cast<int>(wide.size()));
    return wide;
}

}  // namespace xrv
