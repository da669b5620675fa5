/*
 * Checks how numbered places in a template are filled and how messages built from templates read,
 * both in their Japanese source and through a translator function. A message can be an argument of
 * another message or a part of a joined one, and the translator reaches the nested ones too.
 */
#include "core/message.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace xrv {
namespace {

TEST(FillTemplate, PutsEachArgumentInItsPlace) {
    const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
    const struct {
        const char* source;
        std::vector<std::string> arguments;
        const char* filled;
    } cases[] = {
        {"ステップ %1（%2）", {"5", "入力06"}, "ステップ 5（入力06）"},
        {"%2 before %1", {"x", "y"}, "y before x"},
        {"%1 and %1", {"x"}, "x and x"},
        {"%10 is the tenth, %1 the first", ten, "j is the tenth, a the first"},
        // With fewer than ten arguments, %10 is the first followed by 0.
        {"%10", {"x"}, "x0"},
        // An argument holding a place marker stands as it is.
        {"%1 / %2", {"%2", "y"}, "%2 / y"},
        // A % that names no argument stays.
        {"100% %3 %", {"x"}, "100% %3 %"},
        {"%0", {"x"}, "%0"},
    };
    for (const auto& c : cases) EXPECT_EQ(fillTemplate(c.source, c.arguments), c.filled) << c.source;
}

// A translator that knows two texts, as a catalogue would.
std::string english(const char* context, const std::string& text) {
    static const std::map<std::pair<std::string, std::string>, std::string> known{
        {{"Messages", "ステップ %1（%2）で中断しました。"}, "Step %1 (%2): stopped here."},
        {{"Items", "入力"}, "Input"},
        {{"Items", "%1%2"}, "%1 %2"},
        {{"Messages", "、"}, ", "},
    };
    // A null context is looked up as an empty string, because a std::string cannot be built from a
    // null pointer.
    const auto found = known.find({context ? context : "", text});
    return found == known.end() ? text : found->second;
}

TEST(Message, RendersTemplatesInTheirLanguageAndTheirJapaneseSource) {
    // The space in "Input 06" comes from the translated template "%1 %2"; the Japanese one has
    // none and gives "入力06".
    const Message item(XRV_MESSAGE("Items", "%1%2"), {XRV_MESSAGE("Items", "入力"), "06"});
    const Message stopped(XRV_MESSAGE("Messages", "ステップ %1（%2）で中断しました。"), {"5", item});
    const Message box = Message::joined({"No Connect", stopped});
    EXPECT_EQ(box.japanese(), "No Connect\nステップ 5（入力06）で中断しました。");
    EXPECT_EQ(box.render(english), "No Connect\nStep 5 (Input 06): stopped here.");
}

TEST(Message, ATextAsItStandsIsNeverFilledIn) {
    const Message reply(std::string("E3 %1"));
    // Both arguments hold a place marker. Filling the finished text a second time would put the
    // reply inside itself.
    const Message told(XRV_MESSAGE("Messages", "ステップ %1（%2）で中断しました。"), {reply, "%1"});
    EXPECT_EQ(told.render(english), "Step E3 %1 (%1): stopped here.");
}

TEST(Message, JoinsWithItsOwnSeparatorAndTellsEmptiness) {
    const Message list = Message::joined({"01", "02", "03"}, XRV_MESSAGE("Messages", "、"));
    EXPECT_EQ(list.japanese(), "01、02、03");
    EXPECT_EQ(list.render(english), "01, 02, 03");
    EXPECT_TRUE(Message().empty());
    // Two empty parts count as empty although a line break would stand between them.
    EXPECT_TRUE(Message::joined({"", ""}).empty());
    EXPECT_FALSE(Message::joined({"", "x"}).empty());
}

}  // namespace
}  // namespace xrv
