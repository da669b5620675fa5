/*
 * Edits the operation lock, the menu lock and the password number in the session's settings image,
 * and sends them on request. The choose and edit methods send nothing; each Set method encodes
 * whatever the image holds at that moment, so an edit has to come before its Set. The slave
 * address dialog adds only its caption here.
 */
#include "catalogue/password_dialogs.h"

#include <algorithm>

#include "catalogue/password.h"
#include "core/wire_fields.h"

namespace xrv {

namespace {

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

// Values 0 and 1 are list positions as they stand; a stored 2 gives -1, which matches no entry.
int lockIndex(int value) {
    return inList(value, 2) ? value : -1;
}

}  // namespace

PasswordDialog::PasswordDialog(Session& session) : ItemDialog(session, kPasswordCaption) {}

std::vector<std::string> PasswordDialog::lockEntries() const {
    return {"OFF", isNet(session_.edition) ? "ON " : "ON"};
}

int PasswordDialog::operationIndex() const {
    return lockIndex(session_.image.operationLock);
}
int PasswordDialog::menuIndex() const {
    return lockIndex(session_.image.menuLock);
}

void PasswordDialog::chooseOperation(int index) {
    if (inList(index, 2)) store(session_.image.operationLock, index);
}

void PasswordDialog::chooseMenu(int index) {
    if (inList(index, 2)) store(session_.image.menuLock, index);
}

const std::string& PasswordDialog::number() const {
    return session_.image.passwordNumber;
}

bool PasswordDialog::editNumber(std::string_view text) {
    // Empty text passes both tests, so the field can be cleared, and "123" is stored as well. The
    // full six digits are demanded only on sending.
    if (text.size() > static_cast<std::size_t>(kPasswordLength) ||
        !std::all_of(text.begin(), text.end(), isDigit)) {
        return false;
    }
    std::string& stored = session_.image.passwordNumber;
    if (stored != text) {
        stored.assign(text);
        session_.work.modified = 1;
    }
    return true;
}

void PasswordDialog::setOperation() {
    send(SendOperationLock(session_.image));
}
void PasswordDialog::setMenu() {
    send(SendMenuLock(session_.image));
}
void PasswordDialog::setNumber() {
    send(SendPasswordNumber(session_.image));
}

SlaveAddressDialog::SlaveAddressDialog(Session& session)
    : ItemDialog(session, kSlaveAddressCaption) {}

}  // namespace xrv
