#include "catalogue/check_table.h"

#include <algorithm>
#include <string_view>

#include "catalogue/alarm_forms.h"
#include "catalogue/calendar_form.h"
#include "catalogue/image_diff.h"
#include "catalogue/item_form.h"
#include "catalogue/pattern_forms.h"
#include "catalogue/routes.h"
#include "catalogue/title_forms.h"
#include "core/edition.h"
#include "core/reply_handler.h"

namespace xrv {

namespace {

// The dialogs pad some entries with ASCII spaces to line them up; a table cell needs none.
std::string trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return std::string(text);
}

// The entry of a list for a stored value; a value outside the list as its number.
std::string entryFor(const std::vector<std::string>& entries, std::int32_t value) {
    if (value >= 0 && value < static_cast<std::int32_t>(entries.size())) {
        return trimmed(entries[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

std::string routeItem(std::string_view mnemonic) {
    return itemNamed(replyRoutes(), mnemonic).japanese();
}

std::string input(int i) {
    return "入力" + twoDigits(i + 1);
}
std::string output(int k) {
    return "出力" + twoDigits(k + 1);
}

// How one item of the image is named, placed and shown; `rank` orders the items as the
// send-all sends them.
struct CheckItem {
    std::string_view key;  // the item's name in ImageDifference
    int rank;
    std::string (*item)(const ImageDifference&);
    std::string (*place)(const ImageDifference&);
    std::int32_t (*value)(const SettingsImage&, const ImageDifference&);
    std::vector<std::string> (*entries)(const Edition&, int inputs);
};

std::vector<std::string> offOn(const Edition& edition, int) {
    const auto& entries = kOffOnEntries.of(edition);
    return {entries.begin(), entries.end()};
}

template <ChannelValueKind kind>
std::vector<std::string> channelValues(const Edition& edition, int) {
    return channelValueEntries(edition, kind);
}

template <AlarmSettingsForm::Item item>
std::vector<std::string> alarmSetting(const Edition& edition, int) {
    return alarmSettingEntries(edition, item);
}

std::vector<std::string> sources(const Edition&, int inputs) {
    std::vector<std::string> entries;
    for (int v = 0; v < inputs + kMaxSourceIndexSpan; ++v) entries.push_back(sourceLabel(v, inputs));
    return entries;
}

// A channel left beyond the model by a change to a smaller one is still named as a channel.
std::vector<std::string> alarmChannels(const Edition&, int) {
    std::vector<std::string> entries;
    for (int c = 1; c <= kMaxInputs; ++c) entries.push_back("ch." + twoDigits(c));
    return entries;
}

std::string none(const ImageDifference&) {
    return {};
}
std::string inputPlace(const ImageDifference& d) {
    return input(d.index);
}
std::string outputPlace(const ImageDifference& d) {
    return output(d.index);
}

template <std::int32_t SettingsImage::*field>
std::int32_t single(const SettingsImage& image, const ImageDifference&) {
    return image.*field;
}
template <auto field>
std::int32_t perIndex(const SettingsImage& image, const ImageDifference& d) {
    return (image.*field)[static_cast<std::size_t>(d.index)];
}
template <auto field>
std::int32_t perPlace(const SettingsImage& image, const ImageDifference& d) {
    return (image.*field)[static_cast<std::size_t>(d.index)][static_cast<std::size_t>(d.subIndex)];
}

template <const char* mnemonic>
std::string named(const ImageDifference&) {
    return routeItem(mnemonic);
}

constexpr char kCti[] = "CTI", kCto[] = "CTO", kCtpi[] = "CTPI", kTsdr[] = "TSDR",
               kTsds[] = "TSDS", kTsi[] = "TSI", kTso[] = "TSO", kAbo[] = "ABO", kAd[] = "AD",
               kAdt[] = "ADT", kAip[] = "AIP", kAr[] = "AR", kAin[] = "AIN", kAom[] = "AOM",
               kAos[] = "AOS", kPm[] = "PM", kPo[] = "PO", kCtab[] = "CTAB", kCtat[] = "CTAT";

using Item = AlarmSettingsForm::Item;
using Kind = ChannelValueKind;

const CheckItem kItems[] = {
    {"sequencePatterns", 0,
     [](const ImageDifference& d) { return routeItem("SP" + twoDigits(d.index + 1)); },
     [](const ImageDifference& d) { return input(d.subIndex); },
     perPlace<&SettingsImage::sequencePatterns>,
     [](const Edition& e, int) { return sequenceTimeEntries(e); }},
    {"outputPatterns", 1,
     [](const ImageDifference& d) { return routeItem("OP" + twoDigits(d.index + 1)); },
     [](const ImageDifference& d) { return output(d.subIndex); },
     // The image's row 0 is "Free"; the difference counts memory patterns from 0.
     [](const SettingsImage& i, const ImageDifference& d) {
         return i.outputPatterns[static_cast<std::size_t>(d.index + 1)]
                                [static_cast<std::size_t>(d.subIndex)];
     },
     sources},
    {"inputTitleDisplay", 2, named<kCti>, inputPlace, perIndex<&SettingsImage::inputTitleDisplay>,
     channelValues<Kind::InputTitleDisplay>},
    {"outputTitleDisplay", 3, named<kCto>, outputPlace,
     perIndex<&SettingsImage::outputTitleDisplay>, channelValues<Kind::OutputTitleDisplay>},
    {"inputTitlePosition", 4, named<kCtpi>, inputPlace,
     perIndex<&SettingsImage::inputTitlePosition>, channelValues<Kind::TitlePosition>},
    {"calendarRange", 5, named<kTsdr>, none, single<&SettingsImage::calendarRange>,
     [](const Edition& e, int) { return calendarRangeEntries(e); }},
    {"calendarSize", 6, named<kTsds>, none, single<&SettingsImage::calendarSize>,
     [](const Edition& e, int) { return calendarSizeEntries(e); }},
    {"inputCalendarDisplay", 7, named<kTsi>, inputPlace,
     perIndex<&SettingsImage::inputCalendarDisplay>, channelValues<Kind::InputCalendarDisplay>},
    {"outputCalendarDisplay", 8, named<kTso>, outputPlace,
     perIndex<&SettingsImage::outputCalendarDisplay>, channelValues<Kind::OutputCalendarDisplay>},
    {"alarmBuzzer", 9, named<kAbo>, none, single<&SettingsImage::alarmBuzzer>,
     alarmSetting<Item::Buzzer>},
    {"alarmDisplay", 10, named<kAd>, none, single<&SettingsImage::alarmDisplay>,
     alarmSetting<Item::Display>},
    {"alarmDuration", 11, named<kAdt>, none, single<&SettingsImage::alarmDuration>,
     alarmSetting<Item::Duration>},
    {"alarmPolarity", 12, named<kAip>, none, single<&SettingsImage::alarmPolarity>,
     alarmSetting<Item::Polarity>},
    {"alarmReturn", 13, named<kAr>, none, single<&SettingsImage::alarmReturn>,
     alarmSetting<Item::Return>},
    {"alarmInputChannel", 14, named<kAin>,
     [](const ImageDifference& d) { return "コネクタ" + twoDigits(d.index + 1); },
     perIndex<&SettingsImage::alarmInputChannel>, alarmChannels},
    {"alarmOutputs", 15, named<kAom>,
     [](const ImageDifference& d) { return input(d.index) + " Output" + std::to_string(d.subIndex + 1); },
     perPlace<&SettingsImage::alarmOutputs>, offOn},
    {"alarmTerminals", 16, named<kAos>,
     [](const ImageDifference& d) { return input(d.index) + " Signal" + std::to_string(d.subIndex + 1); },
     perPlace<&SettingsImage::alarmTerminals>, offOn},
    {"menuLock", 17, named<kPm>, none, single<&SettingsImage::menuLock>, offOn},
    {"operationLock", 19, named<kPo>, none, single<&SettingsImage::operationLock>, offOn},
    {"titleFineBottom", 20, named<kCtab>, none, single<&SettingsImage::titleFineBottom>,
     [](const Edition& e, int) { return fineStepEntries(e); }},
    {"titleFineTop", 21, named<kCtat>, none, single<&SettingsImage::titleFineTop>,
     [](const Edition& e, int) { return fineStepEntries(e); }},
};

// The two items that are not numbers: the password, whose value is never shown, and the titles.
constexpr int kPasswordRank = 18;
constexpr int kTitleRank = 22;
constexpr std::string_view kPasswordItem = "パスワード";
constexpr std::string_view kTitleItem = "タイトル";
constexpr std::string_view kHiddenValue = "＊＊＊＊＊＊";
constexpr std::string_view kDiffersValue = "（違います）";
constexpr std::string_view kNotSentMark = "（未送信）";

const CheckItem* itemFor(std::string_view key) {
    for (const CheckItem& item : kItems) {
        if (item.key == key) return &item;
    }
    return nullptr;
}

struct RankedRow {
    int rank;
    CheckRow row;
};

}  // namespace

std::vector<CheckRow> checkRows(const SettingsImage& sent, const SettingsImage& read,
                                const Edition& edition) {
    std::vector<RankedRow> ranked;
    const int inputs = inputCount(sent);
    for (const ImageDifference& d : imageDifferences(sent, read, edition)) {
        if (d.kind == ImageDifference::Kind::Secret) {
            ranked.push_back({kPasswordRank,
                              {std::string(kPasswordItem), {}, {std::string(kHiddenValue), {}},
                               {std::string(kDiffersValue), {}}}});
            continue;
        }
        if (d.item == "title") {
            const std::size_t i = static_cast<std::size_t>(d.index);
            const std::string mark =
                d.kind == ImageDifference::Kind::NotSent ? std::string(kNotSentMark) : "";
            ranked.push_back({kTitleRank,
                              {std::string(kTitleItem), input(d.index), {mark, sent.titles[i]},
                               {"", read.titles[i]}}});
            continue;
        }
        const CheckItem* item = itemFor(d.item);
        if (!item) continue;
        const std::vector<std::string> entries = item->entries(edition, inputs);
        ranked.push_back({item->rank,
                          {item->item(d), item->place(d), {entryFor(entries, item->value(sent, d)), {}},
                           {entryFor(entries, item->value(read, d)), {}}}});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedRow& a, const RankedRow& b) { return a.rank < b.rank; });
    std::vector<CheckRow> rows;
    rows.reserve(ranked.size());
    for (RankedRow& r : ranked) rows.push_back(std::move(r.row));
    return rows;
}

}  // namespace xrv
