#pragma once

#include <string_view>

#include "core/link_dialogs_edition.h"
#include "core/notifier.h"

namespace xrv {

enum class EditionKind { Xrvset, Xrvnet };

// What differs between the two programs, as data. Code reads these fields and branches on
// `kind` only where the behaviour itself differs.
struct Edition {
    EditionKind kind;
    std::string_view programName;  // "XRVSET" / "XRVNET"
    std::string_view versionLine;  // the about box
    // The caption of the shell's Yes/No questions (New, Open, Exit).
    std::string_view questionCaption;

    // Title position numbering: the value stored for "top" (the other value is bottom).
    int titlePositionTop;
    // PadTitle turns a one-ASCII-space title into one full-width space.
    bool padTitleSpaceRule;
    // RS-485 slave address prefix and list exist.
    bool hasSlaveAddress;
    // How the dialogs show their grid of current values: XRVSET draws the texts on a white
    // area, XRVNET fills one static text field per cell.
    bool gridCellsAreTextFields;
    // The status monitor draws inside a framed area (XRVSET) or on the dialog itself (XRVNET).
    bool statusFramedArea;

    // Timer intervals in milliseconds.
    int outputPatternSetAllMs;
    int sequencePatternSetAllMs;
    int titleSetAllMs;
    int allItemsMs;
    int readBackMs;
    int statusPollMs;
    int replyWatchdogMs;

    // Buffer sizes, terminator included, as the programs size them.
    int framedLineBufferSize;  // the framed command line
    int tcpLineBufferSize;     // the TCP reply being assembled
    int serialLineBufferSize;  // the serial reply being assembled
    int statusReplyLineSize;   // the last "OS" line

    int serialBaudRate;

    // A TCP send waits up to answerWaitMs for its answer and data that comes unasked is only
    // shown (XRVNET); else the send arms the "No Connect" watchdog and replies are handled as
    // they come.
    bool tcpWaitsForAnswer;
    int answerWaitMs;

    // File commands: whether Save as takes the chosen path before writing (else only once the
    // file has been written).
    bool saveAsTakesPathFirst;
    // The file dialogs: name filters separated by ";;" (the first is selected), titles (empty:
    // the dialog's own) and the default extension (empty: none).
    std::string_view fileFilters;
    std::string_view openDialogTitle;
    std::string_view saveDialogTitle;
    std::string_view fileDefaultSuffix;

    // Message boxes.
    BoxStyle warningBox;  // a command refused before sending, a run's warnings
    BoxStyle errorBox;    // the serial port's failures, a TCP connection broken by an error
    BoxStyle notSentBox;  // no link to send on, or the TCP link refused the line
    BoxStyle socketBox;   // the TCP client's connect failures
    BoxStyle successBox;  // the TCP client connected or closed
    // A run paced by its replies that heard none in time: the box of the program's own bound.
    BoxStyle silenceBox;
    std::string_view silenceText;

    // The item dialogs.
    // The Same lists open where they were left (else on the same entry each time).
    bool sameListRemembered;
    // A Same list writes all 64 inputs (else the model's inputs) ...
    bool sameFillsAllInputs;
    // ... and all 32 output slots (else the 16 outputs).
    bool sameFillsAllOutputSlots;
    // The list handlers of a dialog do nothing while its Set all runs.
    bool listsLockedDuringRun;
    // The per-channel alarm dialogs share a channel selection of their own, which New keeps
    // (else they share the selected input of the per-input dialogs).
    bool alarmHasOwnChannel;
    // The alarm duration and fine position lists: "01".. (else "1"..).
    bool twoDigitCountLists;

    const LinkDialogsEdition& linkDialogs;
};

extern const Edition kXrvsetEdition;
extern const Edition kXrvnetEdition;

inline bool isNet(const Edition& e) { return e.kind == EditionKind::Xrvnet; }

// A value that differs between the programs, as a row for each; `of` gives the edition's.
template <typename Row>
struct PerEdition {
    Row xrvset;
    Row xrvnet;
    constexpr const Row& of(const Edition& edition) const {
        return isNet(edition) ? xrvnet : xrvset;
    }
};

}  // namespace xrv
