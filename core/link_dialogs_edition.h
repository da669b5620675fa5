#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xrv {

// When a choice dialog's selection takes effect and when it is stored (with the link action
// that goes with storing: the interface dialog starts the serial link, the serial dialog
// restarts it).
enum class ChoiceMoment {
    AppliedAtChoiceStoredOnOk,  // the close button leaves the choice applied, unstored
    StoredAtChoice,             // applied and stored the moment it is made
    AppliedOnOk,                // nothing changes before OK
};

// Which host connect uses after "削除".
enum class HostAfterDelete {
    RowAtRemoved,      // the row the list selects: the same row number, else the last
    SameHostElseLast,  // the host it named while that remains, else the last row
};

// The profile/INI keys of one program and the texts of its link and model dialogs. An empty
// key: the program keeps no such value.
struct LinkDialogsEdition {
    std::string_view interfaceKey;
    std::string_view comPortKey;
    std::string_view rsControlKey;
    std::string_view tcpPortKey;
    std::string_view selectedHostKey;
    std::string_view hostCountKey;
    std::string_view modelKey;
    std::string_view clientServerKey;
    std::string_view bindAddressKey;
    std::string_view allowedPeersKey;

    std::string_view interfaceTitle;
    std::vector<std::string> interfaceEntries;
    ChoiceMoment interfaceMoment;
    std::string_view interfaceClose;
    std::string_view serialTitle;
    ChoiceMoment serialMoment;
    std::string_view serialClose;
    std::string_view modelTitle;
    ChoiceMoment modelMoment;
    std::string_view modelClose;
    std::string_view tcpIpTitle;
    std::string_view tcpIpPortGroup;
    // Empty: the dialog has no close button and its close box ends it as OK does.
    std::string_view tcpIpClose;
    HostAfterDelete hostAfterDelete;
    std::string_view serverTitle;
};

extern const LinkDialogsEdition kXrvsetLinkDialogs;
extern const LinkDialogsEdition kXrvnetLinkDialogs;

}  // namespace xrv
