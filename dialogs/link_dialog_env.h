#pragma once

#include "catalogue/host_list.h"
#include "catalogue/link_dialogs.h"
#include "core/session.h"

namespace xrv::gui {

// What the link and model dialogs need from the program that opens them.
struct LinkDialogEnv {
    Session& session;
    const LinkDialogsEdition& edition;
    SettingsStore& store;
    LinkControl& links;
    HostList& hosts;
};

}  // namespace xrv::gui
