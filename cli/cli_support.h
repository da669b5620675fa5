#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>
#include <string_view>

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/settings_image.h"
#include "dialogs/title_text.h"

namespace xrv::cli {

// Standard output (results only) and standard error (messages).
QTextStream& out();
QTextStream& err();
// Bytes for standard output exactly as they stand, after what out() holds.
void outBytes(std::string_view bytes);
// Flushes standard output. False when anything written there did not arrive; the first time,
// standard error says so with the reason, except when the reader has gone (it closed the pipe
// and wants no more).
bool outputWritten(const QString& command);

// "--edition xrvset|xrvnet": which program's reading rules apply (default xrvset).
void addEditionOption(QCommandLineParser& parser);
// The same option for the commands that talk to a switcher, where the program's whole
// behaviour on the line follows it.
void addOnlineEditionOption(QCommandLineParser& parser);
// The chosen edition, or nullptr (and a message) when the value is neither name.
const Edition* editionFrom(const QCommandLineParser& parser, const QString& command);

// Processes `args` (args[0] is the command's name), answers --help, and checks the number of
// positional arguments. Returns an exit code when the command must stop here.
std::optional<int> parseArguments(QCommandLineParser& parser, const QStringList& args,
                                  int positionalCount);

// Titles convert as the window programs convert them.
using gui::haveTitleConverter;
using gui::titleFromText;
using gui::titleText;

// "--model A|B|C", a letter of the model table (default the first).
void addModelOption(QCommandLineParser& parser);
// The chosen model, or nullopt (and a message) for a letter no model has.
std::optional<int> modelFrom(const QCommandLineParser& parser, const QString& command);

// Writes a settings file whole; false after a message naming the file.
bool saveImage(const QString& path, const SettingsImage& image, const QString& command);
// Whether saveImage would be refused for `path`, found out before a long job; false after a
// message naming the file.
bool checkSaveTarget(const QString& path, const QString& command);

// Reads a settings file into a defaulted image; prints every problem as "FILE: line N: ..." on
// standard error, or "FILE: cannot open: REASON".
FileReport loadImage(const QString& path, const Edition& edition, SettingsImage& image);

}  // namespace xrv::cli
