#include "core/password_mask.h"

#include <gtest/gtest.h>

namespace xrv {
namespace {

TEST(PasswordMask, HidesTheNumberOfAPasswordLineOnly) {
    struct Case {
        std::string_view line;
        std::string_view shown;
    };
    const Case cases[] = {
        {"PN918273\r\n", "PN******\r\n"},
        {"PN918273", "PN******"},
        {"05PN918273\r\n", "05PN******\r\n"},
        {"PN91\r8273\n", "PN*******\n"},  // a CR inside the line hides nothing after it
        {"PN12", "PN**"},                 // cut short: its length still shows
        {"PN9182730\r\n", "PN*******\r\n"},
        {"PN\r\n", "PN\r\n"},
        {"RPN\r\n", "RPN\r\n"},
        {"0PN918273", "0PN918273"},
        {"SP0103030303\r\n", "SP0103030303\r\n"},
        {"P", "P"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(maskPasswordNumber(c.line), c.shown) << c.line;
}

}  // namespace
}  // namespace xrv
