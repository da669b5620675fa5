#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/host_list.h"
#include "core/session.h"

namespace xrv {

// Where the link and model dialogs keep what they store (XRVSET's profile, XRVNET's INI file);
// each write is on disk when the call returns.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual void writeInt(std::string_view key, int value) = 0;
    virtual void writeText(std::string_view key, std::string_view value) = 0;
};

// What the dialogs do to the program's links.
class LinkControl {
  public:
    virtual ~LinkControl() = default;
    // The serial link was started once, at start-up or from the interface dialog.
    virtual bool serialStarted() const = 0;
    virtual void startSerial() = 0;
    // Closes the serial link (if open) and opens it again on the COM port in force.
    virtual void restartSerial() = 0;
    // An empty address (no host chosen) is refused with the link's connect failure.
    virtual void connectHost(const std::string& address) = 0;
    virtual void disconnectHost() = 0;
    // `changed` runs whenever the TCP connection comes up or goes down; an empty one stops.
    virtual void watchConnection(std::function<void()> changed) = 0;
};

// The keys and texts of one program's link and model dialogs.
struct LinkDialogsEdition {
    std::string_view interfaceKey;
    std::string_view comPortKey;
    std::string_view rsControlKey;
    std::string_view tcpPortKey;
    std::string_view selectedHostKey;
    std::string_view hostCountKey;
    std::string_view modelKey;

    std::string_view interfaceTitle;
    std::vector<std::string> interfaceEntries;
    std::string_view serialTitle;
    std::string_view modelTitle;
    std::string_view tcpIpTitle;
};

extern const LinkDialogsEdition kXrvsetLinkDialogs;

inline constexpr std::string_view kHostListFullText = "ホストは256件までしか登録できません。";
inline constexpr std::string_view kAddressIncompleteText = "IPアドレスを入力してください。";

// One drop-down list of a choice dialog, in the order of its stored values.
struct ChoiceList {
    std::string_view group;
    std::vector<std::string> entries;
};

// The interface, serial and model dialogs: a choice applies the moment it is made; OK stores
// it (and the serial dialog's OK moves the link); CLOSE leaves the choice applied, unstored.
class ChoiceDialog {
  public:
    ChoiceDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store)
        : session_(session), edition_(edition), store_(store) {}
    virtual ~ChoiceDialog() = default;

    virtual std::string_view title() const = 0;
    virtual std::vector<ChoiceList> lists() const = 0;
    virtual int selection(int list) const = 0;
    virtual void choose(int list, int index) = 0;
    virtual void ok() = 0;

  protected:
    Session& session_;
    const LinkDialogsEdition& edition_;
    SettingsStore& store_;
};

// "インターフェイスの設定": serial or TCP/IP.
class InterfaceDialog : public ChoiceDialog {
  public:
    InterfaceDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                    LinkControl& links)
        : ChoiceDialog(session, edition, store), links_(links) {}
    std::string_view title() const override { return edition_.interfaceTitle; }
    std::vector<ChoiceList> lists() const override;
    int selection(int list) const override;
    void choose(int list, int index) override;
    void ok() override;

  private:
    LinkControl& links_;
};

// "シリアル通信の設定": the COM port and RS-232C or RS-485.
class SerialDialog : public ChoiceDialog {
  public:
    SerialDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                 LinkControl& links)
        : ChoiceDialog(session, edition, store), links_(links) {}
    std::string_view title() const override { return edition_.serialTitle; }
    std::vector<ChoiceList> lists() const override;
    int selection(int list) const override;
    void choose(int list, int index) override;
    void ok() override;

    enum List { Port, Control };

  private:
    LinkControl& links_;
};

// "モデルの選択": the model is part of the image, so a change marks it modified.
class ModelDialog : public ChoiceDialog {
  public:
    using ChoiceDialog::ChoiceDialog;
    std::string_view title() const override { return edition_.modelTitle; }
    std::vector<ChoiceList> lists() const override;
    int selection(int list) const override;
    void choose(int list, int index) override;
    void ok() override;
};

// "TCP/IPの設定": the host list, the port, connect and disconnect. The host list and its
// stored keys change together, at once; the port is stored only by OK.
class TcpIpDialog {
  public:
    TcpIpDialog(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                LinkControl& links, HostList& hosts)
        : session_(session), edition_(edition), store_(store), links_(links), hosts_(hosts) {}

    std::string_view title() const { return edition_.tcpIpTitle; }
    std::vector<std::string> rows() const;
    // What the address field shows on opening: the selected host, when there is one.
    std::optional<HostAddress> selectedHost() const;

    const std::string& port() const { return session_.work.tcpPort; }
    void editPort(std::string_view text);

    // Double click: the row becomes the host to connect to, stored at once.
    HostAddress chooseRow(int row);
    // The address field's octets (none for an incomplete field) become the last host. A full
    // list or an incomplete address is refused with a message; false then.
    bool add(const std::optional<HostAddress>& address);
    // Removes the row and returns the row the list selects afterwards (-1 with none left);
    // that row becomes the host to connect to. A row outside the list does nothing.
    int remove(int row);

    bool connectEnabled() const { return session_.work.tcpConnected == 0; }
    bool disconnectEnabled() const { return session_.work.tcpConnected == 1; }
    void connectHost();
    void disconnectHost();
    // While the dialog is open: `changed` runs when the connection comes up or goes down.
    void watchConnection(std::function<void()> changed) {
        links_.watchConnection(std::move(changed));
    }

    void ok();

  private:
    void storeHost(int host);

    Session& session_;
    const LinkDialogsEdition& edition_;
    SettingsStore& store_;
    LinkControl& links_;
    HostList& hosts_;
};

inline constexpr int kTcpPortTextLength = 5;

}  // namespace xrv
