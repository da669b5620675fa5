#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/host_list.h"
#include "core/message.h"
#include "core/send_path.h"
#include "core/session.h"
#include "core/text_mark.h"

namespace xrv {

// Where the link and model dialogs keep what they store (XRVSET's profile, XRVNET's INI file);
// each write is on disk when the call returns.
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual void writeInt(std::string_view key, int value) = 0;
    virtual void writeText(std::string_view key, std::string_view value) = 0;
};

// The device behind a COM number and whether the system has it now.
struct ComDeviceState {
    std::string device;
    bool present = false;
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
    // While the TCP/IP dialog is open it receives the link's events: `changed` runs whenever the
    // TCP connection comes up or goes down, and XRVNET shows the data that arrives unasked
    // ("Socket ＯＫ" / "Socket コマンド"). An empty one stops both.
    virtual void watchConnection(std::function<void()> changed) = 0;
    // What COM number `port` (0 = COM1) opens.
    virtual ComDeviceState comDevice(int port) const = 0;
};

inline constexpr std::string_view kHostListFullText = XRV_TEXT("Messages", "ホストは256件までしか登録できません。");
inline constexpr std::string_view kAddressIncompleteText = XRV_TEXT("Messages", "IPアドレスを入力してください。");

// A serial port's device, and whether the system has it.
inline constexpr MessageTemplate kDevicePresentNote = XRV_MESSAGE("LinkDialog", "%1（あり）");
inline constexpr MessageTemplate kDeviceMissingNote = XRV_MESSAGE("LinkDialog", "%1（なし）");

// One drop-down list of a choice dialog, in the order of its stored values.
struct ChoiceList {
    std::string_view group;
    std::vector<std::string> entries;
    // What stands behind each entry, shown beside it; none for most lists.
    std::vector<Message> notes = {};
};

// The interface, serial, model and client/server dialogs. When a choice applies and when it is
// stored is the edition's moment for the dialog; until OK the dialog shows its own choice.
class ChoiceForm {
  public:
    ChoiceForm(Session& session, const LinkDialogsEdition& edition, SettingsStore& store)
        : session_(session), edition_(edition), store_(store) {}
    virtual ~ChoiceForm() = default;

    virtual std::string_view title() const = 0;
    std::string_view programName() const { return session_.edition.programName; }
    // Empty: no close button.
    virtual std::string_view closeText() const = 0;
    virtual std::vector<ChoiceList> lists() const = 0;
    // False while the choice is locked: the lists are disabled and show no selection.
    virtual bool choosable() const { return true; }
    // The entry a list shows; -1 for none.
    int selection(int list) const;
    void choose(int list, int index);
    void ok();

  protected:
    virtual ChoiceMoment moment() const = 0;
    // The value in force behind a list.
    virtual int current(int list) const = 0;
    virtual bool valid(int list, int index) const = 0;
    virtual void apply(int list, int index) = 0;
    virtual void store() = 0;

    Session& session_;
    const LinkDialogsEdition& edition_;
    SettingsStore& store_;

  private:
    std::map<int, int> chosen_;  // list -> entry chosen while open
};

// "インターフェイスの設定" (XRVSET) / "インターフェースの設定" (XRVNET): serial or TCP/IP.
class InterfaceForm : public ChoiceForm {
  public:
    InterfaceForm(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                    LinkControl& links)
        : ChoiceForm(session, edition, store), links_(links) {}
    std::string_view title() const override { return edition_.interfaceTitle; }
    std::string_view closeText() const override { return edition_.interfaceClose; }
    std::vector<ChoiceList> lists() const override;

  protected:
    ChoiceMoment moment() const override { return edition_.interfaceMoment; }
    int current(int list) const override;
    bool valid(int list, int index) const override;
    void apply(int list, int index) override;
    void store() override;

  private:
    LinkControl& links_;
};

// "シリアル通信の設定" (XRVSET: the COM port and RS-232C or RS-485) / "通RS-232Cの設定" (XRVNET:
// the COM port). Each COM number's note is its device and whether the system has it.
class SerialForm : public ChoiceForm {
  public:
    SerialForm(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                 LinkControl& links)
        : ChoiceForm(session, edition, store), links_(links) {}
    std::string_view title() const override { return edition_.serialTitle; }
    std::string_view closeText() const override { return edition_.serialClose; }
    std::vector<ChoiceList> lists() const override;

    enum List { Port, Control };

  protected:
    ChoiceMoment moment() const override { return edition_.serialMoment; }
    int current(int list) const override;
    bool valid(int list, int index) const override;
    void apply(int list, int index) override;
    void store() override;

  private:
    LinkControl& links_;
};

// "モデルの選択": the model is part of the image, so a change marks it modified.
class ModelForm : public ChoiceForm {
  public:
    using ChoiceForm::ChoiceForm;
    std::string_view title() const override { return edition_.modelTitle; }
    std::string_view closeText() const override { return edition_.modelClose; }
    std::vector<ChoiceList> lists() const override;

  protected:
    ChoiceMoment moment() const override { return edition_.modelMoment; }
    int current(int list) const override;
    bool valid(int list, int index) const override;
    void apply(int list, int index) override;
    void store() override;
};

// XRVNET's "クライアント/サーバー": client (0) or server (1) mode, applied and stored at once;
// locked while connected. The program keeps the mode; `chosen` hands it each choice.
class ClientServerForm : public ChoiceForm {
  public:
    ClientServerForm(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                       int mode, std::function<void(int mode)> chosen)
        : ChoiceForm(session, edition, store), mode_(mode), chosen_(std::move(chosen)) {}
    std::string_view title() const override { return kClientServerTitle; }
    std::string_view closeText() const override { return {}; }
    std::vector<ChoiceList> lists() const override;
    bool choosable() const override { return !tcpInUse(session_); }

    static constexpr std::string_view kClientServerTitle = XRV_TEXT("LinkDialog", "クライアント/サーバー");

  protected:
    ChoiceMoment moment() const override { return ChoiceMoment::StoredAtChoice; }
    int current(int) const override { return mode_; }
    bool valid(int list, int index) const override;
    void apply(int list, int index) override;
    void store() override;

  private:
    int mode_;
    std::function<void(int)> chosen_;
};

// "TCP/IPの設定": the host list, the port, connect and disconnect. The host list and its
// stored keys change together, at once; the port is stored only by OK.
class TcpIpForm {
  public:
    TcpIpForm(Session& session, const LinkDialogsEdition& edition, SettingsStore& store,
                LinkControl& links, HostList& hosts)
        : session_(session), edition_(edition), store_(store), links_(links), hosts_(hosts) {}

    std::string_view title() const { return edition_.tcpIpTitle; }
    std::string_view portGroup() const { return edition_.tcpIpPortGroup; }
    std::string_view closeText() const { return edition_.tcpIpClose; }
    std::vector<std::string> rows() const;
    // What the address field shows on opening: the selected host, when there is one.
    std::optional<HostAddress> selectedHost() const;

    const std::string& port() const { return session_.work.tcpPort; }
    std::string_view programName() const { return session_.edition.programName; }
    void editPort(std::string_view text);

    // Double click: the row becomes the host to connect to, stored at once.
    HostAddress chooseRow(int row);
    // The address field's octets (none for an incomplete field) become the last host. A full
    // list or an incomplete address is refused with a message; false then.
    bool add(const std::optional<HostAddress>& address);
    // Removes the row and returns the row the list selects afterwards (-1 with none left): the
    // host to connect to, by the edition's rule. A row outside the list does nothing.
    int remove(int row);

    bool connectEnabled() const { return !tcpInUse(session_); }
    // Also gives up a connect under way.
    bool disconnectEnabled() const { return tcpInUse(session_); }
    void connectHost();
    void disconnectHost();
    // While the dialog is open: `changed` runs when the connection comes up or goes down.
    void watchConnection(std::function<void()> changed) {
        links_.watchConnection(std::move(changed));
    }

    // OK, and XRVNET's close box: the port is stored.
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
