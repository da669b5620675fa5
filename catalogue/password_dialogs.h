#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item_dialog.h"

namespace xrv {

// "パスワードの設定": the two locks and the password number.
class PasswordDialog : public ItemDialog {
  public:
    explicit PasswordDialog(Session& session);

    std::vector<std::string> lockEntries() const;  // "OFF", "ON" / "OFF", "ON "
    int operationIndex() const;
    int menuIndex() const;
    void chooseOperation(int index);
    void chooseMenu(int index);

    // The Number field: digits only, at most six. An edit holding anything else is refused
    // (false) and the field keeps its number.
    const std::string& number() const;
    bool editNumber(std::string_view text);

    void setOperation();
    void setMenu();
    // Fewer than six digits: a message asking for six, nothing sent.
    void setNumber();
};

// "スレーブ・アドレス" (XRVSET): chooses the RS-485 address; its "設定" sends nothing.
class SlaveAddressDialog : public ItemDialog {
  public:
    explicit SlaveAddressDialog(Session& session);
    bool slaveAddressEnabled() const override { return hasSlaveAddressList(); }
    void set() {}
};

inline constexpr CaptionText kPasswordCaption{
    "パスワード設定  File Name ", true, "パスワードの設定", "パスワードの設定", "Slave Address"};
inline constexpr CaptionText kSlaveAddressCaption{"スレーブ・アドレス File Name ", true, {}, {}};

}  // namespace xrv
