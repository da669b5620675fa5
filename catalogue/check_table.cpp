/*
 * Turns the differences between the sent and the read-back settings image into the rows of the
 * check table, in words the dialogs use. imageDifferences finds the places; for each one, the
 * matching entry of a table of items supplies its name, its place, both values and the list of
 * texts that translates them. The password and the titles are not numbers and get rows of their
 * own. The rows are finally sorted by rank, because the differences arrive in comparison order and
 * not in sending order.
 */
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

// The entry of a list for a stored value, in the program's words (its entries are the
// edition's texts, under the program's name); a value outside the list as its number.
Message entryFor(const std::vector<std::string>& entries, std::int32_t value,
                 const Edition& edition) {
    // Checking before indexing matters because a read-back value can be one the dialog has no
    // entry for; the operator then sees the bare number, for example "12".
    if (value < 0 || value >= static_cast<std::int32_t>(entries.size())) {
        return std::to_string(value);
    }
    // The program's name is a literal, as a context must be.
    const std::string shown = trimmed(entries[static_cast<std::size_t>(value)]);
    return {MessageTemplate{edition.programName.data(), shown.c_str()}};
}

Message routeItem(std::string_view mnemonic) {
    return itemNamed(replyRoutes(), mnemonic);
}

// Indexes count from 0 and the labels from 1 with two digits, so index 2 is shown as "入力03".
Message input(int i) {
    return {XRV_MESSAGE("DifferenceDialog", "入力%1"), {twoDigits(i + 1)}};
}
Message output(int k) {
    return {XRV_MESSAGE("DifferenceDialog", "出力%1"), {twoDigits(k + 1)}};
}

// How one item of the image is named, placed and shown; `rank` orders the items as the
// send-all sends them.
struct CheckItem {
    std::string_view key;  // the item's name in ImageDifference
    // Smaller ranks come first in the table; the values must be distinct, or the places of two
    // items could mix.
    int rank;
    // Takes the difference because a pattern's number is part of its name: index 4 of the sequence
    // patterns asks for the route "SP05".
    Message (*item)(const ImageDifference&);
    Message (*place)(const ImageDifference&);
    // Called once with the sent image and once with the read one, with the same difference, so
    // both cells show the same place.
    std::int32_t (*value)(const SettingsImage&, const ImageDifference&);
    // The position in the list is the stored value. `inputs` is the model's input count, which
    // only the source list needs.
    std::vector<std::string> (*entries)(const Edition&, int inputs);
};

std::vector<std::string> offOn(const Edition& edition, int) {
    const auto& entries = kOffOnEntries.of(edition);
    return {entries.begin(), entries.end()};
}

// The kind is a template argument so that each instance is a plain function whose address fits
// CheckItem::entries.
template <ChannelValueKind kind>
std::vector<std::string> channelValues(const Edition& edition, int) {
    return channelValueEntries(edition, kind);
}

// Fixes the alarm item at compile time, for the same reason as channelValues.
template <AlarmSettingsForm::Item item>
std::vector<std::string> alarmSetting(const Edition& edition, int) {
    return alarmSettingEntries(edition, item);
}

std::vector<std::string> sources(const Edition&, int inputs) {
    std::vector<std::string> entries;
    // The labels depend on the number of inputs, so the same stored value can mean something else
    // on another model. The list must be built with the count of the image being compared.
    for (int v = 0; v < inputs + kMaxSourceIndexSpan; ++v) entries.push_back(sourceLabel(v, inputs));
    return entries;
}

// A channel left beyond the model by a change to a smaller one is still named as a channel.
std::vector<std::string> alarmChannels(const Edition&, int) {
    // The stored channel counts from 0 and its label from 1: value 0 is shown as "ch.01". The list
    // runs to kMaxInputs and not to the model's count.
    std::vector<std::string> entries;
    for (int c = 1; c <= kMaxInputs; ++c) entries.push_back("ch." + twoDigits(c));
    return entries;
}

Message none(const ImageDifference&) {
    return {};
}
Message inputPlace(const ImageDifference& d) {
    return input(d.index);
}
Message outputPlace(const ImageDifference& d) {
    return output(d.index);
}
// An alarm's place: the input, then "Output2" / "Signal2" as its dialog names the column.
template <const char* column>
Message alarmPlace(const ImageDifference& d) {
    // `d.index` is the input and `d.subIndex` the column, both from 0: 2 and 1 give "入力03
    // Output2".
    return Message::joined({input(d.index), column + std::to_string(d.subIndex + 1)}, " ");
}

// Reads an item that has one value for the whole switcher, so the difference's indexes, which are
// -1, are not used.
template <std::int32_t SettingsImage::*field>
std::int32_t single(const SettingsImage& image, const ImageDifference&) {
    return image.*field;
}
// `auto` lets one template accept member arrays of different lengths, such as those for inputs and
// for outputs.
template <auto field>
std::int32_t perIndex(const SettingsImage& image, const ImageDifference& d) {
    return (image.*field)[static_cast<std::size_t>(d.index)];
}
// The first index selects the row and the second the column, in the order in which
// imageDifferences passes them.
template <auto field>
std::int32_t perPlace(const SettingsImage& image, const ImageDifference& d) {
    return (image.*field)[static_cast<std::size_t>(d.index)][static_cast<std::size_t>(d.subIndex)];
}

template <const char* mnemonic>
Message named(const ImageDifference&) {
    return routeItem(mnemonic);
}

// These are named arrays because a string literal cannot be a template argument; `named` and
// `alarmPlace` need the address of an object with static storage.
constexpr char kCti[] = "CTI", kCto[] = "CTO", kCtpi[] = "CTPI", kTsdr[] = "TSDR",
               kTsds[] = "TSDS", kTsi[] = "TSI", kTso[] = "TSO", kAbo[] = "ABO", kAd[] = "AD",
               kAdt[] = "ADT", kAip[] = "AIP", kAr[] = "AR", kAin[] = "AIN", kAom[] = "AOM",
               kAos[] = "AOS", kPm[] = "PM", kPo[] = "PO", kCtab[] = "CTAB", kCtat[] = "CTAT";
constexpr char kOutputColumn[] = "Output", kSignalColumn[] = "Signal";

using Item = AlarmSettingsForm::Item;
using Kind = ChannelValueKind;

// Each key must equal the name that imageDifferences gives the item, letter for letter, since a
// difference without an entry here gets no row. A new item in the comparison therefore needs an
// entry here too, with a rank that matches its step in the send-all. Ranks 18 and 22 are missing
// because the password and the titles use them.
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
         // Difference index 0 is thus read from row 1; without the + 1 the table would show the
         // values of the preceding pattern.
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
     [](const ImageDifference& d) {
         return Message(XRV_MESSAGE("DifferenceDialog", "コネクタ%1"), {twoDigits(d.index + 1)});
     },
     perIndex<&SettingsImage::alarmInputChannel>, alarmChannels},
    {"alarmOutputs", 15, named<kAom>,
     alarmPlace<kOutputColumn>,
     perPlace<&SettingsImage::alarmOutputs>, offOn},
    {"alarmTerminals", 16, named<kAos>,
     alarmPlace<kSignalColumn>,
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
// The highest rank, so titles close the table, while the password's 18 falls between the menu lock
// and the operation lock.
constexpr int kTitleRank = 22;
constexpr MessageTemplate kPasswordItem = XRV_MESSAGE("DifferenceDialog", "パスワード");
constexpr MessageTemplate kTitleItem = XRV_MESSAGE("DifferenceDialog", "タイトル");
constexpr MessageTemplate kHiddenValue = XRV_MESSAGE("DifferenceDialog", "＊＊＊＊＊＊");
constexpr MessageTemplate kDiffersValue = XRV_MESSAGE("DifferenceDialog", "（違います）");
constexpr MessageTemplate kNotSentMark = XRV_MESSAGE("DifferenceDialog", "（未送信）");

// Finds the entry by name; null means that the item has no entry, and the caller must check for
// it.
const CheckItem* itemFor(std::string_view key) {
    for (const CheckItem& item : kItems) {
        if (item.key == key) return &item;
    }
    return nullptr;
}

// Keeps the rank beside the row only until the sort is done; CheckRow itself has no place for it.
struct RankedRow {
    int rank;
    CheckRow row;
};

}  // namespace

std::vector<CheckRow> checkRows(const SettingsImage& sent, const SettingsImage& read,
                                const Edition& edition) {
    std::vector<RankedRow> ranked;
    // Counted from the sent image, as in imageDifferences, so that source labels fit the compared
    // places.
    const int inputs = inputCount(sent);
    for (const ImageDifference& d : imageDifferences(sent, read, edition)) {
        // Handled before the lookup because the password has no entry in kItems. The row says only
        // that the two sides differ: a mask for the file and a remark for the switcher, with
        // neither value in it.
        if (d.kind == ImageDifference::Kind::Secret) {
            ranked.push_back(
                {kPasswordRank, {kPasswordItem, {}, {kHiddenValue, {}}, {kDiffersValue, {}}}});
            continue;
        }
        if (d.item == "title") {
            // Titles are taken from the two images and not from the difference, whose texts are
            // hex dumps. The file's cell shows the title as the file holds it, even though the
            // comparison used its form after encoding and decoding.
            const std::size_t i = static_cast<std::size_t>(d.index);
            // Marks a title that could not be compared in its sent form, so the operator can tell
            // it from one that came back changed.
            const Message mark = d.kind == ImageDifference::Kind::NotSent ? Message(kNotSentMark)
                                                                          : Message();
            ranked.push_back({kTitleRank,
                              {kTitleItem, input(d.index), {mark, sent.titles[i]},
                               {Message(), read.titles[i]}}});
            continue;
        }
        const CheckItem* item = itemFor(d.item);
        if (!item) continue;
        const std::vector<std::string> entries = item->entries(edition, inputs);
        // Both values are translated with the same list, so equal words in the two cells would
        // mean equal list texts, not equal values.
        ranked.push_back({item->rank,
                          {item->item(d), item->place(d),
                           {entryFor(entries, item->value(sent, d), edition), {}},
                           {entryFor(entries, item->value(read, d), edition), {}}}});
    }
    // Stability keeps the places of an item in the order they were found. Sorting is needed
    // because the comparison visits several items per input: title display, title position and
    // calendar display of input 1, then the same three of input 2. Afterwards all title display
    // rows stand together, input 1 first.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedRow& a, const RankedRow& b) { return a.rank < b.rank; });
    std::vector<CheckRow> rows;
    rows.reserve(ranked.size());
    // The strings are moved, not copied, so `ranked` must not be read after this loop.
    for (RankedRow& r : ranked) rows.push_back(std::move(r.row));
    return rows;
}

}  // namespace xrv
