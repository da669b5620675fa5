/*
 * Checks the conversion of titles between stored Shift-JIS bytes and text in both directions,
 * against shared tables of code page 932 titles.
 */
#include "dialogs/title_text.h"

#include <gtest/gtest.h>

#include "tests/support/code_page_932_titles.h"

namespace xrv::gui {
namespace {

using testing::kStoredTitles;
using testing::kTypedTitles;

TEST(TitleText, ConverterIsThere) {
    EXPECT_TRUE(haveTitleConverter());
}

TEST(TitleText, ReadsStoredTitles) {
    for (const auto& title : kStoredTitles) {
        EXPECT_EQ(titleText(SjisString{std::string(title.bytes)}).toStdU16String(), title.text)
            << ::testing::PrintToString(std::string(title.bytes));
    }
}

TEST(TitleText, StoresTypedTitles) {
    for (const auto& title : kTypedTitles) {
        const QString text = QString::fromStdU16String(std::u16string(title.text));
        const std::optional<SjisString> stored = titleFromText(text);
        // A table entry without bytes is a text that must be refused. Past this line both sides
        // have a value or neither has, so *title.bytes can be read.
        ASSERT_EQ(stored.has_value(), title.bytes.has_value()) << text.toStdString();
        if (stored) {
            EXPECT_EQ(stored->bytes, *title.bytes);
        }
    }
}

}  // namespace
}  // namespace xrv::gui
