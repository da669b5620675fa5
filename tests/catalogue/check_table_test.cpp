#include "catalogue/check_table.h"

#include <gtest/gtest.h>

#include <array>

#include "core/edition.h"
#include "core/working_values.h"

namespace xrv {

namespace {

// A row as the Japanese shows it: item, place, and each value's text and title bytes.
using ShownRow = std::array<std::string, 6>;

std::vector<ShownRow> shown(const std::vector<CheckRow>& rows) {
    std::vector<ShownRow> out;
    for (const CheckRow& r : rows) {
        out.push_back({r.item.japanese(), r.place.japanese(), r.file.text.japanese(),
                       r.file.title ? r.file.title->bytes : "-", r.switcher.text.japanese(),
                       r.switcher.title ? r.switcher.title->bytes : "-"});
    }
    return out;
}

CheckValue text(std::string t) {
    return {std::move(t), std::nullopt};
}

struct CheckTable : ::testing::Test {
    SettingsImage sent;
    SettingsImage read;
    void SetUp() override {
        sent.model = 0;
        resetImageToDefaults(sent, kFactoryPassword);
        for (auto& pattern : sent.sequencePatterns) pattern.fill(3);
        read = sent;
    }
    std::vector<CheckRow> rows(const Edition& edition) const {
        return checkRows(sent, read, edition);
    }
};

// Each item is named and placed as the operator knows it and its values read as its dialog's
// lists show them, in each program's own words; the rows follow the send-all's order.
TEST_F(CheckTable, NamesPlacesAndValuesAsTheDialogsDo) {
    read.titles[1].bytes = "\x91\xe5";              // title 2, before the rest in the image
    read.sequencePatterns[4][2] = 0;                // SKIP
    sent.outputPatterns[7][0] = 4;                  // IN05
    read.outputPatterns[7][0] = 32 + 1;             // SP02
    sent.inputTitlePosition[9] = 0;                 // each program's first entry
    read.inputTitlePosition[9] = 1;                 // and its second
    read.calendarRange = 2;
    sent.alarmDuration = 2;
    read.alarmDuration = 0;
    read.alarmOutputs[3][1] = 1;
    read.alarmInputChannel[3] = 50;                 // beyond XRV-A's inputs
    read.operationLock = 1;
    struct Case {
        const Edition* edition;
        std::vector<CheckRow> expected;
    };
    const Case cases[] = {
        {&kXrvsetEdition,
         {{"シーケンス・パターン05", "入力03", text("03"), text("SKIP")},
          {"メモリ・パターン07", "出力01", text("IN05"), text("SP02")},
          {"タイトル表示位置", "入力10", text("ﾄｯﾌﾟ"), text("ﾎﾞﾄﾑ")},
          {"カレンダ表示範囲", "", text("年月日 時分秒"), text("年月日")},
          {"アラーム継続時間", "", text("3"), text("1")},
          {"アラーム入力", "コネクタ04", text("ch.04"), text("ch.51")},
          {"アラーム出力", "入力04 Output2", text("OFF"), text("ON")},
          {"操作ロック", "", text("OFF"), text("ON")},
          {"タイトル", "入力02", {"", sent.titles[1]}, {"", read.titles[1]}}}},
        {&kXrvnetEdition,
         {{"シーケンス・パターン05", "入力03", text("03"), text("00")},
          {"メモリ・パターン07", "出力01", text("IN05"), text("SP02")},
          {"タイトル表示位置", "入力10", text("ﾎﾞﾄﾑ"), text("ﾄｯﾌﾟ")},
          {"カレンダ表示範囲", "", text("年月日時分秒"), text("年月日　　　")},
          {"アラーム継続時間", "", text("03"), text("01")},
          {"アラーム入力", "コネクタ04", text("ch.04"), text("ch.51")},
          {"アラーム出力", "入力04 Output2", text("OFF"), text("ON")},
          {"操作ロック", "", text("OFF"), text("ON")},
          {"タイトル", "入力02", {"", sent.titles[1]}, {"", read.titles[1]}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition == &kXrvsetEdition ? "XRVSET" : "XRVNET");
        EXPECT_EQ(shown(rows(*c.edition)), shown(c.expected));
    }
}

// The password number is never shown; a title the push could not send says so.
TEST_F(CheckTable, HidesThePasswordAndMarksATitleNotSent) {
    read.passwordNumber = "123456";
    sent.titles[4].bytes = "\xb1";  // half-width katakana: refused by the push
    const std::vector<CheckRow> expected{
        {"パスワード", "", text("＊＊＊＊＊＊"), text("（違います）")},
        {"タイトル", "入力05", {"（未送信）", sent.titles[4]}, {"", read.titles[4]}}};
    EXPECT_EQ(shown(rows(kXrvsetEdition)), shown(expected));
}

}  // namespace
}  // namespace xrv
