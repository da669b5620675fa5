/*
 * Converts between code page 932 bytes and UTF-16 with the Windows conversion calls. Decoding
 * splits the bytes into characters itself and hands them over one at a time, so that a bad one
 * costs no more than its own replacement. Encoding converts the whole text in one go and gives up
 * if a character has no code.
 */
#include "platform/code_page_932.h"

#include <windows.h>

namespace xrv::platform {

namespace {

constexpr UINT kCodePage = 932;

bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// One character's bytes, or nothing when the code page has no character for them.
std::optional<wchar_t> decodeOne(std::string_view bytes) {
    wchar_t out[2];
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), out, 2);
    // Invalid bytes give 0 and a character that needs two UTF-16 units gives 2; both count as
    // unmapped.
    if (n != 1) return std::nullopt;
    return out[0];
}

}  // namespace

bool haveCodePage932() {
    return IsValidCodePage(kCodePage) != 0;
}

// Character by character: the system maps the bytes that start no character to private-use
// code points, where Qt's converter gives U+001A.
std::u16string decodeCodePage932(std::string_view bytes) {
    std::u16string text;
    std::size_t k = 0;
    while (k < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (isLeadByte(b)) {
            if (k + 1 == bytes.size()) break;
            const auto trail = static_cast<unsigned char>(bytes[k + 1]);
            // The lead alone is replaced and the next byte is read afresh: 0x81 0x20 gives U+001A
            // and then a space.
            if (!isTrailByte(trail)) {
                text += u'\x1A';
                ++k;
                continue;
            }
            text += decodeOne(bytes.substr(k, 2)).value_or(u'\uFFFD');
            k += 2;
            continue;
        }
        // 0x80, 0xA0 and 0xFD to 0xFF are neither lead nor single bytes, so they become U+001A
        // without asking the system.
        const bool single = b < 0x80 || (b >= 0xA1 && b <= 0xDF);
        text += single ? decodeOne(bytes.substr(k, 1)).value_or(u'\x1A') : u'\x1A';
        ++k;
    }
    return text;
}

std::optional<std::string> encodeCodePage932(std::u16string_view text) {
    // The system call returns 0 for an empty input, which would read as a failure below.
    if (text.empty()) return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int wideSize = static_cast<int>(text.size());
    BOOL usedDefault = FALSE;
    // This pass measures the result and finds unmapped characters; without the flag a lookalike
    // could be written and go unreported.
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, wideSize, nullptr,
                                      0, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, wideSize, bytes.data(), n,
                        nullptr, &usedDefault);
    return bytes;
}

}  // namespace xrv::platform
