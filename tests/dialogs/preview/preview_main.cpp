// Opens one dialog as XRVNET shows it, connected by the TCP client link to a switcher on
// 127.0.0.1, so that a screenshot can be taken of it (take_screenshots.sh).
//   xrvnet_dialog_preview DIALOG PORT PEER [MODEL]
// DIALOG: one of kDialogs below; PEER: the destination address its caption shows.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <map>
#include <memory>

#include "catalogue/routes.h"
#include "core/working_values.h"
#include "dialogs/japanese_look.h"
#include "dialogs/alarm_dialogs.h"
#include "dialogs/calendar_dialog.h"
#include "dialogs/channel_value_dialog.h"
#include "dialogs/fine_position_dialog.h"
#include "dialogs/output_pattern_dialog.h"
#include "dialogs/password_dialogs.h"
#include "dialogs/run_dialog.h"
#include "dialogs/sequence_pattern_dialog.h"
#include "dialogs/status_dialog.h"
#include "dialogs/title_dialog.h"
#include "links/active_link.h"
#include "links/tcp_client_link.h"

namespace {

using namespace xrv;

// The boxes go to the terminal, so that none covers the dialog in the picture.
class PrintingNotifier : public Notifier {
  public:
    // The caption comes as data and size with no promise of a terminating zero, so it is printed
    // by length; %.*s reads that length as an int, hence the cast.
    void show(const BoxStyle& style, const Message& text) override {
        const std::string shown = text.japanese();
        std::fprintf(stderr, "%.*s: %s\n", int(style.caption.size()), style.caption.data(),
                     shown.c_str());
    }
    void showNow(const BoxStyle& style, const Message& text) override { show(style, text); }
    bool ask(std::string_view, const Message&) override { return false; }
};

using Maker = std::unique_ptr<QDialog> (*)(gui::DialogEnv&);

// Turns a dialog class into a plain function that fits Maker. The dialog gets no parent, so the
// returned pointer is its sole owner.
template <typename D>
std::unique_ptr<QDialog> make(gui::DialogEnv& env) {
    return std::make_unique<D>(env, nullptr);
}

// The kind is a template argument because Maker is a bare function pointer and can carry no value
// of its own: each kind used becomes a separate function.
template <ChannelValueKind K>
std::unique_ptr<QDialog> makeChannelValue(gui::DialogEnv& env) {
    return std::make_unique<gui::ChannelValueDialog>(env, K, nullptr);
}

template <gui::AlarmFlagsDialog::Kind K>
std::unique_ptr<QDialog> makeAlarmFlags(gui::DialogEnv& env) {
    return std::make_unique<gui::AlarmFlagsDialog>(env, K, nullptr);
}

const std::map<QString, Maker> kDialogs{
    {"output-pattern", make<gui::OutputPatternDialog>},
    {"sequence-pattern", make<gui::SequencePatternDialog>},
    {"title", make<gui::TitleDialog>},
    {"input-title-display", makeChannelValue<ChannelValueKind::InputTitleDisplay>},
    {"output-title-display", makeChannelValue<ChannelValueKind::OutputTitleDisplay>},
    {"title-position", makeChannelValue<ChannelValueKind::TitlePosition>},
    {"input-calendar-display", makeChannelValue<ChannelValueKind::InputCalendarDisplay>},
    {"output-calendar-display", makeChannelValue<ChannelValueKind::OutputCalendarDisplay>},
    {"fine-position", make<gui::FinePositionDialog>},
    {"calendar", [](gui::DialogEnv& env) -> std::unique_ptr<QDialog> {
         return std::make_unique<gui::CalendarDialog>(env, nullptr);
     }},
    {"alarm-settings", make<gui::AlarmSettingsDialog>},
    {"alarm-input", make<gui::AlarmInputDialog>},
    {"alarm-output", makeAlarmFlags<gui::AlarmFlagsDialog::Kind::Outputs>},
    {"alarm-terminal", makeAlarmFlags<gui::AlarmFlagsDialog::Kind::Terminals>},
    {"password", make<gui::PasswordDialog>},
    {"send-all", make<gui::AllItemsDialog>},
    {"read-back", make<gui::ReadBackDialog>},
    {"status", make<gui::StatusDialog>},
};

// A few titles and routes, so that the grids show more than the defaults.
void fillExample(SettingsImage& image) {
    const char* names[] = {"\x83\x8d\x83\x72\x81\x5b", "\x90\xb3\x96\xca\x8c\xba\x8a\xd6",
                           "\x8e\x96\x96\xb1\x8f\x8a", "\x91\x71\x8c\xc9\x82\x60"};
    for (int k = 0; k < 4; ++k) image.titles[k].bytes = names[k];
    // Index 1 is the pattern that main makes current, so both changed outputs are in view.
    image.outputPatterns[1][0] = 4;
    // Stored inputs count from 0, so inputCount(image) is the first value past them, where the
    // sequence patterns begin.
    image.outputPatterns[1][9] = inputCount(image);  // sequence pattern 01
}

}  // namespace

// The order matters: the defaults go in before the example data, which they would overwrite, and
// the port and the signal handler before the connect. Returns 2 for too few arguments or an
// unknown dialog name, otherwise what the event loop returns.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    gui::installJapaneseLook(application);
    const QStringList args = QApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr,
                     "usage: xrvnet_dialog_preview DIALOG PORT PEER [MODEL]\n");
        return 2;
    }
    SettingsImage image;
    WorkingValues work;
    PrintingNotifier notifier;
    ActiveLink router;
    Session session(image, work, kXrvnetEdition, notifier, router);
    installReplyRoutes(session);
    // A missing MODEL gives 0, and so does one that toInt cannot read, such as "x".
    image.model = args.size() > 4 ? args[4].toInt() : 0;
    resetToDefaults(image, work, kXrvnetEdition, kFactoryPassword);
    fillExample(image);
    work.currentPattern = 1;
    work.interfaceKind = kInterfaceTcp;
    // connectHost below is told the host alone; the port waits here in the working values, as
    // text.
    work.tcpPort = args[2].toStdString();
    TcpClientLink client(session);
    // The client needs the session and the session needs a link, so the session was built on the
    // router and the client joins it now.
    router.attachClient(&client);

    const std::string peer = args[3].toStdString();
    gui::DialogEnv env{session, {}, [&peer] { return peer; }};
    const auto maker = kDialogs.find(args[1]);
    if (maker == kDialogs.end()) {
        std::fprintf(stderr, "no dialog named %s\n", qPrintable(args[1]));
        return 2;
    }
    const std::unique_ptr<QDialog> dialog = maker->second(env);
    // The dialog opens once the connection is up.
    QObject::connect(&client, &TcpClientLink::connectionChanged, dialog.get(), [&](bool up) {
        if (!up) return;
        // The cast gives null for the other dialogs, which are shown without polling.
        if (auto* status = qobject_cast<gui::StatusDialog*>(dialog.get())) status->startPolling();
        dialog->show();
    });
    client.connectHost(QStringLiteral("127.0.0.1"));
    return QApplication::exec();
}
