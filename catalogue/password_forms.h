#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/item_form.h"
#include "core/text_mark.h"

namespace xrv {

// "パスワードの設定": the two locks and the password number.
class PasswordForm : public ItemForm {
  public:
    explicit PasswordForm(Session& session);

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
class SlaveAddressForm : public ItemForm {
  public:
    explicit SlaveAddressForm(Session& session);
    bool slaveAddressEnabled() const override { return hasSlaveAddressList(); }
    void set() {}
};

inline constexpr CaptionText kPasswordCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "パスワード設定  File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = XRV_TEXT("XRVNET", "パスワードの設定"),
                         .appendsFilePath = false,
                         .peerText = XRV_TEXT("XRVNET", "パスワードの設定")}},
    .slaveAddressGroup = "Slave Address",
};
// XRVNET has no such dialog.
inline constexpr CaptionText kSlaveAddressCaption{
    .names = {.xrvset = {.text = XRV_TEXT("XRVSET", "スレーブ・アドレス File Name "),
                         .appendsFilePath = true,
                         .peerText = {}},
              .xrvnet = {.text = {}, .appendsFilePath = false, .peerText = {}}},
};

}  // namespace xrv
