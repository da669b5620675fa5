/*
 * Turns the plain text of a program's --help into a roff manual page. parse splits the text at
 * blank lines and sorts the pieces into usage, prose and list blocks; synopsis, prose and items
 * each render one kind, and manPage sets their output in the order a manual page needs.
 * commandNames reads the same parsed form, so the names a caller fetches help for are the very
 * terms manPage looks up afterwards. No state is kept between calls.
 */
#include "man/help_page.h"

#include <cctype>
#include <sstream>

namespace xrv::man {

namespace {

// One entry of a list; text stays empty when the line holds a term alone.
struct Item {
    std::string term;
    std::string text;
};

// A help text is read in blocks separated by blank lines.
struct Block {
    // The kind tells which of the fields below is filled; the others stay empty. proseBlock relies
    // on the default and does not set it.
    enum class Kind { Usage, Prose, List } kind = Kind::Prose;
    std::string heading;                                 // List: without its colon
    std::vector<std::string> usage;                      // Usage: one line each
    std::vector<std::pair<bool, std::string>> prose;     // Prose: (preformatted, line)
    std::vector<Item> items;                             // List
};

// Strips spaces only, not tabs. The early return matters: for an all-space line first is npos, and
// substr throws when it starts there.
std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::size_t indentOf(const std::string& line) {
    const auto first = line.find_first_not_of(' ');
    return first == std::string::npos ? line.size() : first;
}

// Text for roff: backslashes and hyphens as roff writes them, and no line that roff would
// take for a request.
std::string escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

// The leading dot or apostrophe is guarded here and not in escape, because roff reads a request
// only at the start of a line. ".conf" comes out as "\&.conf", where \& prints nothing.
std::string textLine(const std::string& text) {
    const std::string escaped = escape(text);
    if (!escaped.empty() && (escaped.front() == '.' || escaped.front() == '\'')) {
        return "\\&" + escaped + '\n';
    }
    return escaped + '\n';
}

// Each block returned holds at least one line with text, so callers may use front() and back()
// unchecked. A run of blank lines opens just one new block, and an empty help text gives no
// blocks.
std::vector<std::vector<std::string>> rawBlocks(const std::string& help) {
    std::vector<std::vector<std::string>> blocks(1);
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a CRLF line in place. It would make an empty line
        // look filled and hide the colon that ends a heading.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trim(line).empty()) {
            if (!blocks.back().empty()) blocks.emplace_back();
        } else {
            blocks.back().push_back(line);
        }
    }
    if (blocks.back().empty()) blocks.pop_back();
    return blocks;
}

// A list is an unindented line ending in a colon with only indented lines below it. A lone "Note:"
// is prose, and so is a block where a later line is unindented.
bool isListBlock(const std::vector<std::string>& lines) {
    const std::string& first = lines.front();
    if (lines.size() < 2 || indentOf(first) != 0 || first.back() != ':') return false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (indentOf(lines[i]) == 0) return false;
    }
    return true;
}

Block listBlock(const std::vector<std::string>& lines) {
    Block block;
    block.kind = Block::Kind::List;
    block.heading = lines.front().substr(0, lines.front().size() - 1);
    // The first entry sets the indent of the whole list; deeper lines continue the entry above
    // them.
    const std::size_t itemIndent = indentOf(lines[1]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (indentOf(line) > itemIndent && !block.items.empty()) {
            block.items.back().text += ' ' + trim(line);
            continue;
        }
        const std::string rest = line.substr(indentOf(line));
        // A term may hold single spaces, so two in a row mark its end: "-h, --help  Show help"
        // splits into "-h, --help" and "Show help".
        const auto gap = rest.find("  ");
        if (gap == std::string::npos) {
            block.items.push_back({rest, {}});
        } else {
            block.items.push_back({rest.substr(0, gap), trim(rest.substr(gap))});
        }
    }
    return block;
}

Block proseBlock(const std::vector<std::string>& lines, std::size_t from) {
    Block block;
    for (std::size_t i = from; i < lines.size(); ++i) {
        // Indented lines keep their leading spaces, since the page prints them unfilled.
        const bool preformatted = indentOf(lines[i]) > 0;
        block.prose.emplace_back(preformatted, preformatted ? lines[i] : trim(lines[i]));
    }
    return block;
}

std::vector<Block> parse(const std::string& help) {
    std::vector<Block> blocks;
    for (const auto& lines : rawBlocks(help)) {
        // Searching backwards from position 0 can match only at the start of the line; 7 is the
        // length of "Usage: ".
        if (lines.front().rfind("Usage: ", 0) == 0) {
            Block usage;
            usage.kind = Block::Kind::Usage;
            usage.usage.push_back(trim(lines.front().substr(7)));
            std::size_t i = 1;
            // Indented lines are further usage forms. The first unindented one ends them and the
            // rest of the block becomes prose, so a description printed directly under "Usage:
            // xrvctl [options]" is kept without a blank line between.
            for (; i < lines.size() && indentOf(lines[i]) > 0; ++i) {
                usage.usage.push_back(trim(lines[i]));
            }
            blocks.push_back(usage);
            if (i < lines.size()) blocks.push_back(proseBlock(lines, i));
        } else if (isListBlock(lines)) {
            blocks.push_back(listBlock(lines));
        } else {
            blocks.push_back(proseBlock(lines, 0));
        }
    }
    return blocks;
}

// A usage line names the program as it was started (a build path, say): the page names it
// as it is typed.
std::string synopsis(const Block& usage, const std::string& name) {
    std::string out = ".nf\n";
    for (const std::string& line : usage.usage) {
        // Everything up to the first space is replaced by the name: "/build/xrvctl [options]"
        // becomes a bold "xrvctl" followed by " [options]".
        const auto space = line.find(' ');
        const std::string rest = space == std::string::npos ? "" : line.substr(space);
        out += "\\fB" + escape(name) + "\\fR" + escape(rest) + '\n';
    }
    return out + ".fi\n";
}

std::string prose(const Block& block) {
    std::string out = ".PP\n";
    bool inPreformatted = false;
    for (const auto& [preformatted, line] : block.prose) {
        // Markup is written only where the text changes between filled and preformatted, so
        // neighbouring indented lines share one .nf region. A region still open at the end is
        // closed after the loop, or whatever follows on the page would stay indented and unfilled.
        if (preformatted != inPreformatted) {
            out += preformatted ? ".PP\n.RS 2\n.nf\n" : ".fi\n.RE\n.PP\n";
            inPreformatted = preformatted;
        }
        out += textLine(line);
    }
    if (inPreformatted) out += ".fi\n.RE\n";
    return out;
}

std::string items(const Block& block) {
    std::string out;
    for (const Item& item : block.items) {
        // .TP takes the next line as its tag, so the term must follow directly.
        out += ".TP\n\\fB" + escape(item.term) + "\\fR\n";
        if (!item.text.empty()) out += textLine(item.text);
    }
    return out;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char of a UTF-8 text can have.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string quoted(const std::string& s) {
    return '"' + escape(s) + '"';
}

// A subcommand's help, inside the section of the page's command list.
std::string commandSection(const CommandHelp& command, const std::string& summary,
                           const std::string& program) {
    std::string out = ".SS " + quoted(program + ' ' + command.name) + '\n';
    bool described = false;
    for (const Block& block : parse(command.help)) {
        switch (block.kind) {
            case Block::Kind::Usage:
                out += ".PP\n" + synopsis(block, program);
                break;
            case Block::Kind::Prose:
                out += prose(block);
                described = true;
                break;
            case Block::Kind::List:
                // The heading is an italic line and not .SH, which would end the command list's
                // section in the middle of a command.
                out += ".PP\n\\fI" + escape(block.heading) + "\\fR\n" + items(block);
                break;
        }
    }
    // Only prose counts as a description; a command whose help has just usage and lists gets its
    // summary from the command list.
    if (!described) out += ".PP\n" + textLine(summary);
    return out;
}

}  // namespace

std::vector<std::string> commandNames(const std::string& help) {
    std::vector<std::string> names;
    for (const Block& block : parse(help)) {
        if (block.kind != Block::Kind::List || block.heading != "Commands") continue;
        for (const Item& item : block.items) names.push_back(item.term);
    }
    return names;
}

std::string manPage(const PageInfo& info, const std::string& help,
                    const std::vector<CommandHelp>& commands) {
    const std::vector<Block> blocks = parse(help);
    std::string page = ".TH " + quoted(upper(info.name)) + " 1 " + quoted(info.date) + ' ' +
                       quoted("xrv " + info.version) + ' ' + quoted("User Commands") + '\n';
    // Tools such as apropos read this line and expect the form "name \- summary".
    page += ".SH NAME\n" + escape(info.name) + " \\- " + textLine(info.summary);

    page += ".SH SYNOPSIS\n";
    for (const Block& block : blocks) {
        if (block.kind == Block::Kind::Usage) page += synopsis(block, info.name);
    }
    // Prose may stand anywhere in a help text; the page gathers it under one heading.
    page += ".SH DESCRIPTION\n";
    bool described = false;
    for (const Block& block : blocks) {
        if (block.kind != Block::Kind::Prose) continue;
        page += prose(block);
        described = true;
    }
    if (!described) page += textLine(info.summary);

    for (const Block& block : blocks) {
        if (block.kind != Block::Kind::List) continue;
        page += ".SH " + quoted(upper(block.heading)) + '\n';
        // Without subcommand helps the command list is printed like the others, as terms with
        // their short texts.
        if (block.heading != "Commands" || commands.empty()) {
            page += items(block);
            continue;
        }
        for (const Item& item : block.items) {
            for (const CommandHelp& command : commands) {
                // The order of the list decides the order on the page, not that of commands; an
                // entry with no help of the same name adds nothing.
                if (command.name == item.term) {
                    page += commandSection(command, item.text, info.name);
                }
            }
        }
    }

    if (!info.seeAlso.empty()) {
        page += ".SH \"SEE ALSO\"\n";
        for (std::size_t i = 0; i < info.seeAlso.size(); ++i) {
            const std::string& ref = info.seeAlso[i];
            const std::string comma = i + 1 < info.seeAlso.size() ? "," : "";
            const auto paren = ref.find('(');
            if (paren == std::string::npos) {
                page += ".B " + escape(ref) + comma + '\n';
            } else {
                // .BR sets its arguments in bold and roman by turns and joins them: "xrvsim(1)"
                // gives a bold "xrvsim" and a plain "(1)", with the comma on the roman part.
                page += ".BR " + escape(ref.substr(0, paren)) + ' ' + ref.substr(paren) + comma + '\n';
            }
        }
    }
    return page;
}

}  // namespace xrv::man
