/*
 * Builds the command lines for the two locks and the password number, and writes lines read back
 * into the session's image. Values are checked before a line is built, so a bad one yields a
 * refusal in place of a command. The parsers leave the image as it was when a line is too short or
 * the number is not all digits.
 */
#include "catalogue/password.h"

#include <algorithm>

#include "catalogue/wire.h"

namespace xrv {

namespace {

// PO with 1 gives POON, with 0 POOF, each followed by CR LF.
Encoded lock(std::string_view mnemonic, int value, MessageTemplate item) {
    if (value != 0 && value != 1) return Encoded::refused(outOfRange(item, value, 0, 1));
    return Encoded::of(std::string(mnemonic) + (value == 1 ? "ON" : "OF") + "\r\n");
}

void parseLock(std::string_view line, std::int32_t& field) {
    // ON and OF first differ at index 3 of the line. F there means 0 and any other character 1.
    if (const std::optional<char> c = charAt(lineBody(line), 3)) field = *c == 'F' ? 0 : 1;
}

}  // namespace

bool isPasswordNumber(std::string_view text) {
    return text.size() == kPasswordLength && std::all_of(text.begin(), text.end(), isDigit);
}

Encoded SendOperationLock(const SettingsImage& image) {
    return lock("PO", image.operationLock, XRV_MESSAGE("Items", "操作ロック"));
}

Encoded SendMenuLock(const SettingsImage& image) {
    return lock("PM", image.menuLock, XRV_MESSAGE("Items", "メニュー・ロック"));
}

Encoded SendPasswordNumber(const SettingsImage& image) {
    if (!isPasswordNumber(image.passwordNumber)) {
        return Encoded::refused(std::string(kPasswordDigitsText));
    }
    return Encoded::of("PN" + image.passwordNumber + "\r\n");
}

void ParseMenuLock(Session& session, std::string_view line) {
    parseLock(line, session.image.menuLock);
}

void ParsePasswordNumber(Session& session, std::string_view line) {
    const std::string_view body = lineBody(line);
    // Two mnemonic letters and six digits make eight characters; anything after them is ignored.
    if (body.size() < 2 + kPasswordLength) return;
    const std::string_view number = body.substr(2, kPasswordLength);
    if (isPasswordNumber(number)) session.image.passwordNumber.assign(number);
}

void ParseOperationLock(Session& session, std::string_view line) {
    parseLock(line, session.image.operationLock);
}

}  // namespace xrv
