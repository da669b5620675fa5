/*
 * Checks how manPage() turns a program's help text into a roff manual page. Each test feeds in a
 * small help text and looks for exact roff fragments, so spacing, escapes and line breaks all
 * count. For programs with commands, commandNames() gives the names found in the help, and
 * manPage() takes each command's own help as a further argument.
 */
#include "man/help_page.h"

#include <gtest/gtest.h>

namespace xrv::man {
namespace {

const PageInfo kInfo{"tool", "does things", "1.2.3", "2026-12-18", {"other(1)", "third(5)"}};

bool has(const std::string& page, const std::string& part) {
    return page.find(part) != std::string::npos;
}

TEST(HelpPage, TurnsUsageProseAndListsIntoSections) {
    const std::string help =
        "Usage: ./build/bin/tool [options] FILE\n"
        "Reads FILE.\n"
        "\n"
        "Endpoints (any number). Each prints\n"
        "a line:\n"
        "  listen HOST:PORT\n"
        "\n"
        "Options:\n"
        "  --link <LINK>   tcp:HOST:PORT or\n"
        "                  serial:DEVICE.\n"
        "  -h, --help      Shows this help.\n";
    const std::string page = manPage(kInfo, help);

    // rfind with position 0 matches at the very start, so the title line must come first. Hyphens
    // are escaped, as in 2026\-12\-18.
    EXPECT_EQ(page.rfind(".TH \"TOOL\" 1 \"2026\\-12\\-18\" \"xrv 1.2.3\" \"User Commands\"\n", 0), 0u);
    EXPECT_TRUE(has(page, ".SH NAME\ntool \\- does things\n"));
    // The build path the help was printed from never reaches the page.
    EXPECT_TRUE(has(page, ".SH SYNOPSIS\n.nf\n\\fBtool\\fR [options] FILE\n.fi\n"));
    // Just the last part of ./build/bin/tool may survive, as the bold name.
    EXPECT_FALSE(has(page, "build"));
    EXPECT_TRUE(has(page, ".SH DESCRIPTION\n.PP\nReads FILE.\n"));
    // Prose keeps the layout of its indented lines.
    EXPECT_TRUE(has(page, "Endpoints (any number). Each prints\na line:\n.PP\n.RS 2\n.nf\n"
                          "  listen HOST:PORT\n.fi\n.RE\n"));
    // The description's continuation line is joined to the first with one space, unlike the
    // indented prose lines above, which keep their breaks.
    EXPECT_TRUE(has(page, ".SH \"OPTIONS\"\n.TP\n\\fB\\-\\-link <LINK>\\fR\ntcp:HOST:PORT or serial:DEVICE.\n"));
    EXPECT_TRUE(has(page, ".TP\n\\fB\\-h, \\-\\-help\\fR\nShows this help.\n"));
    EXPECT_TRUE(has(page, ".SH \"SEE ALSO\"\n.BR other (1),\n.BR third (5)\n"));
}

// roff takes a line that starts with a dot or an apostrophe for a request, and a backslash
// for an escape.
TEST(HelpPage, TextCannotBecomeARequest) {
    const std::string page = manPage(kInfo, "Usage: tool\n'tool x' runs x.\n.hidden \\fB\n");
    // The zero-width \& goes in front of the apostrophe, so the line no longer starts with a
    // control character.
    EXPECT_TRUE(has(page, "\\&'tool x' runs x.\n"));
    // A literal backslash is written as \e, so \fB prints as text and does not switch the font.
    EXPECT_TRUE(has(page, "\\&.hidden \\efB\n"));
    EXPECT_FALSE(has(page, "\n.hidden"));
}

TEST(HelpPage, EachCommandGetsItsOwnHelp) {
    const std::string help =
        "Usage: tool <command>\n"
        "       tool --version\n"
        "\n"
        "Commands:\n"
        "  new       write a file\n"
        "  show      print a file\n"
        "\n"
        "Exit status:\n"
        "  0  done\n"
        "  1  failed; the file\n"
        "     is damaged\n";
    // Names come from the Commands list alone: the 0 and 1 under "Exit status:" have the same
    // layout but are not commands.
    ASSERT_EQ(commandNames(help), (std::vector<std::string>{"new", "show"}));
    const std::string page = manPage(
        kInfo, help,
        {{"new", "Usage: tool new [options] FILE\nWrites FILE.\n\nOptions:\n  --force  Replace it.\n"},
         {"show", "Usage: tool show FILE\n"}});

    // The second usage line loses its indent and gets the same bold name as the first.
    EXPECT_TRUE(has(page, ".nf\n\\fBtool\\fR <command>\n\\fBtool\\fR \\-\\-version\n.fi\n"));
    const auto newAt = page.find(".SS \"tool new\"\n");
    const auto showAt = page.find(".SS \"tool show\"\n");
    ASSERT_NE(newAt, std::string::npos);
    ASSERT_NE(showAt, std::string::npos);
    EXPECT_LT(newAt, showAt);
    EXPECT_TRUE(has(page, "\\fBtool\\fR new [options] FILE\n.fi\n.PP\nWrites FILE.\n"));
    // Within a command's part, a heading such as Options becomes an italic paragraph and not a
    // section of its own.
    EXPECT_TRUE(has(page, ".PP\n\\fIOptions\\fR\n.TP\n\\fB\\-\\-force\\fR\nReplace it.\n"));
    // A command whose help has no prose is described by its line of the list.
    EXPECT_TRUE(has(page.substr(showAt), ".PP\nprint a file\n"));
    // The indented "is damaged" continues the entry for 1 and does not start a new one.
    EXPECT_TRUE(has(page, ".SH \"EXIT STATUS\"\n.TP\n\\fB0\\fR\ndone\n.TP\n\\fB1\\fR\nfailed; the file is damaged\n"));
}

}  // namespace
}  // namespace xrv::man
