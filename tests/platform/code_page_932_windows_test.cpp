/*
 * Runs the platform's code page 932 conversions over the shared title tables, once in each
 * direction.
 */
#include "platform/code_page_932.h"

#include <gtest/gtest.h>

#include "tests/support/code_page_932_titles.h"

namespace {

using xrv::testing::kStoredTitles;
using xrv::testing::kTypedTitles;

TEST(CodePage932, IsThere) {
    EXPECT_TRUE(xrv::platform::haveCodePage932());
}

TEST(CodePage932, ReadsStoredTitlesAsQtDoes) {
    for (const auto& title : kStoredTitles) {
        EXPECT_EQ(xrv::platform::decodeCodePage932(title.bytes), title.text)
            << testing::PrintToString(std::string(title.bytes));
    }
}

TEST(CodePage932, StoresTypedTitlesAsQtDoes) {
    for (const auto& title : kTypedTitles) {
        const std::optional<std::string> bytes = xrv::platform::encodeCodePage932(title.text);
        // Presence is compared first, so both values exist when they are dereferenced below. The
        // empty title expects an empty string, whereas é expects no value.
        ASSERT_EQ(bytes.has_value(), title.bytes.has_value())
            << testing::PrintToString(std::u16string(title.text));
        if (bytes) {
            EXPECT_EQ(*bytes, *title.bytes);
        }
    }
}

}  // namespace
