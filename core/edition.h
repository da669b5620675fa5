#pragma once

#include <string_view>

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

    // Whether a TCP send arms the "No Connect" watchdog (XRVNET waits for the answer instead).
    bool tcpArmsWatchdog;
    // The XRVNET answer wait bound, in milliseconds.
    int answerWaitMs;

    // File commands: what Save says without a file path, and whether Save as takes the chosen
    // path before writing (else only once the file has been written).
    std::string_view saveWithoutPathText;
    bool saveAsTakesPathFirst;
    // The file dialogs: name filters separated by ";;" (the first is selected), titles (empty:
    // the dialog's own), the default extension (empty: none), and whether opening starts in the
    // home folder (else where the dialog last was).
    std::string_view fileFilters;
    std::string_view openDialogTitle;
    std::string_view saveDialogTitle;
    std::string_view fileDefaultSuffix;
    bool openStartsAtHome;
};

extern const Edition kXrvsetEdition;
extern const Edition kXrvnetEdition;

inline bool isNet(const Edition& e) { return e.kind == EditionKind::Xrvnet; }

}  // namespace xrv
