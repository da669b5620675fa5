#pragma once

#include <string>
#include <vector>

namespace xrv::man {

// What a manual page says beyond the program's own --help.
struct PageInfo {
    std::string name;     // as typed: "xrvctl"
    std::string summary;  // the NAME line after the dash
    std::string version;  // the package's
    std::string date;     // of the release, YYYY-MM-DD
    std::vector<std::string> seeAlso;  // "xrvsim(1)"
};

// One subcommand's own --help, shown under the entry of the "Commands:" list that names it.
struct CommandHelp {
    std::string name;
    std::string help;
};

// A section-1 page in roff, built from the program's --help text: its usage lines become the
// synopsis, its prose the description, and each "Heading:" list a section of its own.
std::string manPage(const PageInfo& info, const std::string& help,
                    const std::vector<CommandHelp>& commands = {});

// The names in the "Commands:" list of a --help text, in its order.
std::vector<std::string> commandNames(const std::string& help);

}  // namespace xrv::man
