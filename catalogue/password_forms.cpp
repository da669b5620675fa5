/*
 * Form counterpart of the lock and password settings: edits go into the session's image, and the
 * Set methods encode from that image, not from the controls. Because the image is shared, a value
 * changed elsewhere in the session is what the form shows and sends next.
 */
#include "catalogue/password_forms.h"

#include <algorithm>

#include "catalogue/password.h"
#include "core/wire_fields.h"

namespace xrv {

namespace {

bool inList(int index, int size) {
    return index >= 0 && index < size;
}

// Guards the lists against a stored number with no entry: 1 stays 1, while 5 becomes -1.
int lockIndex(int value) {
    return inList(value, 2) ? value : -1;
}

}  // namespace

PasswordForm::PasswordForm(Session& session) : ItemForm(session, kPasswordCaption) {}

std::vector<std::string> PasswordForm::lockEntries() const {
    return offOnEntries();
}

int PasswordForm::operationIndex() const {
    return lockIndex(session_.image.operationLock);
}
int PasswordForm::menuIndex() const {
    return lockIndex(session_.image.menuLock);
}

void PasswordForm::chooseOperation(int index) {
    if (inList(index, 2)) store(session_.image.operationLock, index);
}

void PasswordForm::chooseMenu(int index) {
    if (inList(index, 2)) store(session_.image.menuLock, index);
}

const std::string& PasswordForm::number() const {
    return session_.image.passwordNumber;
}

bool PasswordForm::editNumber(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(kPasswordLength) ||
        !std::all_of(text.begin(), text.end(), isDigit)) {
        return false;
    }
    std::string& stored = session_.image.passwordNumber;
    // Typing the same number again leaves the modified flag alone, so it does not by itself cause
    // the unsaved-data question before a read-back.
    if (stored != text) {
        stored.assign(text);
        session_.work.modified = 1;
    }
    return true;
}

void PasswordForm::setOperation() {
    send(SendOperationLock(session_.image));
}
void PasswordForm::setMenu() {
    send(SendMenuLock(session_.image));
}
void PasswordForm::setNumber() {
    send(SendPasswordNumber(session_.image));
}

SlaveAddressForm::SlaveAddressForm(Session& session)
    : ItemForm(session, kSlaveAddressCaption) {}

}  // namespace xrv
