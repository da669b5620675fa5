/*
 * Drives the settings dialogs by calling their form classes directly and checks what each action
 * leaves behind. A test builds a Program for an edition and a model, opens forms on its session,
 * makes choices as a user would, then looks at the stored image, the working values, the lines on
 * the recording serial link and the message boxes. Forms opened on one session share the image and
 * the working values, so a choice in one can show up in another, and the order of calls in a test
 * matters. Many tests run XRVSET and XRVNET side by side because the two differ in list texts, in
 * how many slots a fill covers and in which selections outlive a dialog.
 */
#include <gtest/gtest.h>

#include "catalogue/alarm_forms.h"
#include "catalogue/calendar_form.h"
#include "catalogue/password.h"
#include "catalogue/password_forms.h"
#include "catalogue/pattern_forms.h"
#include "catalogue/patterns.h"
#include "catalogue/title_forms.h"
#include "tests/catalogue/fixture.h"

namespace xrv::testing {
namespace {

// --- Output patterns ---

TEST(OutputPatternForm, SourceListIndexIsTheSourceIndex) {
    // The list holds the model's inputs first and 64 SP entries after them, so its length and the
    // index of SP01 both move with the model. Model 0 gives 32 + 64 = 96 entries with SP01 at
    // index 32; model 2 gives 64 + 64 = 128 with SP01 at index 64.
    for (int model = 0; model < 3; ++model) {
        Program p(kXrvsetEdition, model);
        OutputPatternForm d(p.session);
        const auto sources = d.sourceEntries();
        const int inputs = 32 + 16 * model;
        ASSERT_EQ(sources.size(), static_cast<std::size_t>(inputs + 64));
        EXPECT_EQ(sources[inputs - 1], "IN" + twoDigits(inputs));
        EXPECT_EQ(sources[inputs], "SP01");
        EXPECT_EQ(sources.back(), "SP64");
    }
    Program p;
    OutputPatternForm d(p.session);
    // Entry 0 is "Free" and the numbered patterns follow, so a list index equals the pattern
    // number: 1 + 64 = 65 entries.
    EXPECT_EQ(d.patternEntries().front(), "Free");
    EXPECT_EQ(d.patternEntries().size(), 65u);
}

TEST(OutputPatternForm, GridShowsTheLiveStatusForFreeAndTheRowOtherwise) {
    Program p(kXrvsetEdition, 0);
    // Model 0 has 32 inputs, so a stored 31 is the last input, IN32, and 32 is the first SP entry.
    // The live status 40 is 40 - 32 = 8 places past SP01, which is SP09.
    p.image.outputPatterns[3][0] = 32;
    p.image.outputPatterns[3][1] = 31;
    p.work.outputStatus[0] = 40;
    OutputPatternForm d(p.session);
    auto cells = d.gridCells();
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[0], "out01=SP09");
    EXPECT_EQ(cells[15], "out16=IN16");
    // Leaving "Free" switches the grid from the live status to row 3 of the image, although the
    // status still holds 40.
    d.choosePattern(3);
    cells = d.gridCells();
    EXPECT_EQ(cells[0], "out01=SP01");
    EXPECT_EQ(cells[1], "out02=IN32");
    EXPECT_EQ(d.sourceIndex(), 32);
    // Looking at another pattern must not count as an edit.
    EXPECT_EQ(p.work.modified, 0);

    Program c(kXrvsetEdition, 2);
    // The stored number is read against the model in force. With 64 inputs, 32 is still an input,
    // IN33, where the 32-input model above showed SP01.
    c.image.outputPatterns[3][0] = 32;
    OutputPatternForm dc(c.session);
    dc.choosePattern(3);
    EXPECT_EQ(dc.gridCells()[0], "out01=IN33");
}

TEST(OutputPatternForm, ChoosingASourceWritesRowAndLiveStatusAndMarksModified) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        OutputPatternForm d(p.session);
        // A numbered pattern is selected here, not "Free", and the live status of the output still
        // follows the choice.
        d.choosePattern(5);
        d.chooseOutput(2);
        d.chooseSource(40);
        EXPECT_EQ(p.image.outputPatterns[5][2], 40);
        EXPECT_EQ(p.work.outputStatus[2], 40);
        EXPECT_EQ(p.work.modified, 1);
        // With 32 inputs the last valid index is 32 + 64 - 1 = 95, so 96 is the first one that has
        // to be ignored.
        d.chooseSource(96);  // outside the list
        EXPECT_EQ(p.image.outputPatterns[5][2], 40);
    }
}

TEST(OutputPatternForm, SameChannelFillsTheRow) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    for (Program* p : {&set, &net}) {
        OutputPatternForm d(p->session);
        d.choosePattern(2);
        d.chooseOutput(4);
        // The fill reaches the row and the live status together, and the source shown for the
        // selected output follows it.
        d.chooseSameSource(7);
        EXPECT_EQ(d.sourceIndex(), 7);
        EXPECT_EQ(p->image.outputPatterns[2][15], 7);
        EXPECT_EQ(p->work.outputStatus[15], 7);
        EXPECT_EQ(p->work.modified, 1);
    }
    // XRVSET writes all 32 slots, XRVNET the 16 used.
    EXPECT_EQ(set.image.outputPatterns[2][31], 7);
    // Slot 31 keeps its starting value 31, which shows that the fill stopped at the 16 outputs.
    EXPECT_EQ(net.image.outputPatterns[2][31], 31);
}

TEST(OutputPatternForm, SetSendsSwitchingForFreeAndStoreOtherwise) {
    Program p;
    OutputPatternForm d(p.session);
    // A new form stands on "Free", so set() sends the live switching and recall() asks for the
    // free state.
    d.set();
    d.recall();
    // For a numbered pattern set() stores the row under its number and recall() names that number.
    // 64 is the last entry of the list.
    d.choosePattern(64);
    d.set();
    d.recall();
    ASSERT_EQ(p.link.serial.size(), 4u);
    EXPECT_EQ(p.link.serial[0].substr(0, 5), "OSI01");
    EXPECT_EQ(p.link.serial[1], "OPFR\r\n");
    EXPECT_EQ(p.link.serial[2].substr(0, 7), "OP64I01");
    EXPECT_EQ(p.link.serial[3], "OP64\r\n");
}

TEST(OutputPatternForm, SelectionsSurviveReopeningAndNewResetsThem) {
    Program p;
    {
        // The inner block destroys the first form, so the selections found below can only come
        // from what the session keeps.
        OutputPatternForm d(p.session);
        d.choosePattern(9);
        d.chooseOutput(11);
        d.chooseSameSource(20);
    }
    OutputPatternForm again(p.session);
    EXPECT_EQ(again.patternIndex(), 9);
    EXPECT_EQ(again.outputIndex(), 11);
    EXPECT_EQ(again.sameSourceIndex(), 20);
    // The selections live in the working values, which the reset clears, so a form opened
    // afterwards starts at index 0 in the three lists.
    resetToDefaults(p.image, p.work, kXrvsetEdition, kFactoryPassword);
    OutputPatternForm fresh(p.session);
    EXPECT_EQ(fresh.patternIndex(), 0);
    EXPECT_EQ(fresh.outputIndex(), 0);
    EXPECT_EQ(fresh.sameSourceIndex(), 0);
}

TEST(OutputPatternForm, DuringSetAllXrvsetIgnoresItsListsAndXrvnetDoesNot) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        p.work.interfaceKind = kInterfaceSerial;
        OutputPatternForm d(p.session);
        // setAll() starts the run and returns true; asked again while the run is under way, it
        // returns false.
        ASSERT_TRUE(d.setAll());
        d.choosePattern(4);
        d.set();
        d.recall();
        EXPECT_EQ(d.patternIndex(), isNet(*e) ? 4 : 0);
        // The run is not ticked here and starting it sends nothing by itself, so an empty link
        // shows that set() and recall() were held back in both editions, also where the pattern
        // choice was taken.
        EXPECT_TRUE(p.link.serial.empty());
        EXPECT_FALSE(d.setAll());
    }
}

// --- Sequence patterns ---

TEST(SequencePatternForm, ListsAndGridPerEdition) {
    // The XRVNET program uses model 1, hence its 48 channels; the XRVSET one has 32.
    Program set(kXrvsetEdition), net(kXrvnetEdition, 1);
    SequencePatternForm ds(set.session), dn(net.session);
    EXPECT_EQ(ds.timeEntries().size(), 100u);
    EXPECT_EQ(ds.timeEntries()[0], "SKIP");
    EXPECT_EQ(dn.timeEntries()[0], "00");
    // XRVSET leaves SKIP out of the same-time list, so that list starts at "01" and has 99
    // entries. XRVNET's starts at "00". Index 2 therefore reads "03" in one edition and "02" in
    // the other.
    EXPECT_EQ(ds.sameTimeEntries().size(), 99u);
    EXPECT_EQ(ds.sameTimeEntries()[ds.sameTimeIndex()], "03");
    EXPECT_EQ(dn.sameTimeEntries()[dn.sameTimeIndex()], "02");
    EXPECT_EQ(dn.channelEntries().size(), 48u);
    // The same stored 0 is shown as SKIP by XRVSET and as 00 by XRVNET.
    set.image.sequencePatterns[0][1] = 0;
    net.image.sequencePatterns[0][1] = 0;
    const auto cs = ds.gridCells(), cn = dn.gridCells();
    ASSERT_EQ(cs.size(), 32u);
    ASSERT_EQ(cn.size(), 48u);
    EXPECT_EQ(cs[0], "ch01=03");
    EXPECT_EQ(cs[1], "ch02=SKIP");
    EXPECT_EQ(cn[1], "ch.02=00");
    EXPECT_EQ(cn[47], "ch.48=03");
}

TEST(SequencePatternForm, TimeEditsAndSameTimeMarkModified) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    SequencePatternForm ds(set.session), dn(net.session);
    ds.choosePattern(2);
    ds.chooseChannel(5);
    // In the time list the index is the stored value, so entry 0 stores 0.
    ds.chooseTime(0);
    EXPECT_EQ(set.image.sequencePatterns[2][5], 0);
    EXPECT_EQ(ds.timeIndex(), 0);
    EXPECT_EQ(set.work.modified, 1);
    // The same-time list has no SKIP, so index 0 stores 1 here, unlike index 0 of the time list.
    ds.chooseSameTime(0);  // "01"
    EXPECT_EQ(set.image.sequencePatterns[2][31], 1);
    EXPECT_EQ(set.image.sequencePatterns[2][32], 3);  // beyond the model
    dn.choosePattern(2);
    dn.chooseSameTime(0);  // "00"
    // XRVNET fills all 64 slots although its model has 32 channels, where XRVSET above stopped at
    // slot 31.
    EXPECT_EQ(net.image.sequencePatterns[2][63], 0);
    EXPECT_EQ(net.work.modified, 1);
}

TEST(SequencePatternForm, SetRefusesAnAllSkipPattern) {
    Program p(kXrvsetEdition, 1);
    SequencePatternForm d(p.session);
    d.choosePattern(6);
    // First gives every channel the time 1. The same-time list cannot choose SKIP in this edition,
    // so the loop below has to set the 48 channels of model 1 one by one.
    d.chooseSameTime(0);
    for (int k = 0; k < 48; ++k) {
        d.chooseChannel(k);
        d.chooseTime(0);
    }
    d.set();
    EXPECT_TRUE(p.link.serial.empty());
    ASSERT_EQ(p.notifier.boxes.size(), 1u);
    EXPECT_EQ(p.notifier.boxes[0].text, kAllSkipText);
    EXPECT_EQ(p.notifier.boxes[0].style, boxes::kWarning);
    // One timed channel is enough for the pattern to be sent. The loop ended on index 47, so this
    // changes the last channel.
    d.chooseTime(5);
    d.set();
    ASSERT_EQ(p.link.serial.size(), 1u);
    EXPECT_EQ(p.link.serial[0].size(), 102u);
}

TEST(SequencePatternForm, AChannelBeyondASmallerModelIsTheLastChannel) {
    Program p(kXrvsetEdition, 2);
    // Index 50 is valid among the 64 inputs of model 2, but the next line lowers the model to 32
    // inputs. The form has to fall back to index 31.
    p.work.selections.input = 50;
    p.image.model = 0;
    SequencePatternForm d(p.session);
    EXPECT_EQ(d.channelIndex(), 31);
    d.chooseTime(9);
    // The edit must land on the channel being shown. Slot 50, still the remembered input, keeps
    // its starting value 3.
    EXPECT_EQ(p.image.sequencePatterns[0][31], 9);
    EXPECT_EQ(p.image.sequencePatterns[0][50], 3);
}

// --- Titles ---

TEST(TitleForm, GridShowsThePageOfTheSelectedInput) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    // Index 16 is the first title of the second page, so it must appear in cell 0 once a channel
    // of that page is selected.
    set.image.titles[16].bytes = "\x82\xA0";
    TitleForm ds(set.session), dn(net.session);
    // A page holds 16 titles. Index 19 lies on the page of indices 16 to 31, which therefore
    // starts at in17.
    ds.chooseChannel(19);
    dn.chooseChannel(0);
    const auto cells = ds.gridCells();
    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells[0].label, "in17=");
    EXPECT_EQ(cells[0].title.bytes, "\x82\xA0");
    EXPECT_EQ(cells[15].label, "in32=");
    EXPECT_EQ(dn.gridCells()[0].label, "ch.01=");
    EXPECT_EQ(ds.setAllLabel(), "全ch.設定");
    EXPECT_EQ(dn.setAllLabel(), "全設定");
}

TEST(TitleForm, EditsAreStoredAtOnceOnlyWhenTheyChangeTheTitle) {
    Program p;
    TitleForm d(p.session);
    d.chooseChannel(2);
    // Selecting a channel loads its title into the field, and that is not an edit.
    EXPECT_EQ(p.work.modified, 0);
    // The typed ASCII space is stored as the full-width space 81 40, and text() gives back the
    // stored form, not the typed one.
    EXPECT_TRUE(d.editText(SjisString{"\x82\xA0 "}));
    EXPECT_EQ(p.image.titles[2].bytes, "\x82\xA0\x81\x40");
    EXPECT_EQ(d.text().bytes, "\x82\xA0\x81\x40");
    EXPECT_EQ(p.work.modified, 1);
    // The tab alone could be converted, but the control character 01 refuses the whole text. The
    // next text is refused for its 30 bytes, as a title holds 28.
    EXPECT_FALSE(d.editText(SjisString{"\x82\xA0\t\x01"}));
    EXPECT_FALSE(d.editText(SjisString{std::string(30, '\x82')}));
    EXPECT_EQ(p.image.titles[2].bytes, "\x82\xA0\x81\x40");
    // Cleared by hand so that the next check can tell whether setting an identical text marks the
    // image again.
    p.work.modified = 0;
    EXPECT_TRUE(d.editText(SjisString{"\x82\xA0\x81\x40"}));  // refilling is no edit
    EXPECT_EQ(p.work.modified, 0);
}

TEST(TitleForm, StoredFormHoldsNoAsciiWhiteSpaceOrControlCharacter) {
    const std::string space = "\x81\x40";
    // Pairs of typed text and expected stored form, with nullopt for a refusal. ASCII white space
    // becomes the full-width space, while other control characters refuse the text. The 28-byte
    // limit applies after that conversion: 13 characters and a space make 26 + 2 = 28 and fit, but
    // 13 characters, "A" and a space make 26 + 1 + 2 = 29 and do not.
    const struct {
        std::string typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"\x8A\xBF \x8E\x9A", "\x8A\xBF" + space + "\x8E\x9A"},
        {"\t\n\v\f\r", repeat(space, 5)},
        {"\x8A\xBF\x01", std::nullopt},
        {"\x1F", std::nullopt},
        {"\x7F", std::nullopt},
        {std::string(1, '\0'), std::nullopt},
        {"AB\xB1", "AB\xB1"},  // half-width: taken, refused only when sent
        {repeat("\x82\xA0", 14), repeat("\x82\xA0", 14)},
        {repeat("\x82\xA0", 14) + "A", std::nullopt},
        {repeat("\x82\xA0", 13) + " ", repeat("\x82\xA0", 13) + space},
        {repeat("\x82\xA0", 13) + "A ", std::nullopt},  // the space counts as its two bytes
    };
    for (const auto& c : cases) {
        const std::optional<SjisString> stored = TitleForm::storedForm(SjisString{c.typed});
        // An assertion, not an expectation, because the dereference of c.stored below relies on
        // both sides agreeing.
        ASSERT_EQ(stored.has_value(), c.stored.has_value()) << c.typed;
        if (stored) {
            EXPECT_EQ(stored->bytes, *c.stored) << c.typed;
        }
    }
}

// Records the open status the dialog gives the input method; `open` is its state.
struct InputMethodRecord {
    bool open = false;
    // The requests in order, so a test sees the closing restore as well as the opening switch.
    std::vector<bool> calls;
    // The callable sets the wanted state and returns the one before it, which is how the form
    // learns what to restore. It captures this record by pointer, so the record must outlive the
    // form; the tests declare it first for that reason.
    InputMethodSwitch switcher() {
        return [this](bool wanted) {
            calls.push_back(wanted);
            return std::exchange(open, wanted);
        };
    }
};

TEST(TitleForm, ClosingRestoresTheInputMethodItOpened) {
    for (const bool wasOpen : {false, true}) {
        Program p;
        InputMethodRecord im{wasOpen, {}};
        TitleForm d(p.session, im.switcher());
        d.open();
        EXPECT_TRUE(im.open);
        EXPECT_TRUE(d.close(d.text()));
        EXPECT_EQ(im.open, wasOpen);
        // The restore is requested even if the input method was open beforehand, giving true, true
        // in that case and true, false in the other.
        EXPECT_EQ(im.calls, (std::vector<bool>{true, wasOpen}));
    }
    Program p;
    // Declared outside the block because it is read after the form's destructor has run.
    InputMethodRecord im;
    {
        TitleForm d(p.session, im.switcher());
        d.open();
    }  // destroyed without a close
    EXPECT_EQ(im.calls, (std::vector<bool>{true, false}));
}

TEST(TitleForm, ClosingIsRefusedWhileTheRunIsUnderWay) {
    Program p;
    InputMethodRecord im;
    TitleForm d(p.session, im.switcher());
    d.open();
    ASSERT_TRUE(d.setAll());
    // A refused close must leave things as they were, so the input method stays open.
    EXPECT_FALSE(d.close(d.text()));
    EXPECT_TRUE(im.open);
    while (d.run().running()) d.run().tick();
    // The ticks have brought the run to its end, and the same call now succeeds and restores the
    // input method.
    EXPECT_TRUE(d.close(d.text()));
    EXPECT_FALSE(im.open);
}

TEST(TitleForm, XrvnetStoresTheFieldOnceMoreWhenClosing) {
    for (const Edition* e : {&kXrvsetEdition, &kXrvnetEdition}) {
        Program p(*e);
        TitleForm d(p.session);
        // close() receives the content of the field, which was not passed to editText() before.
        // XRVNET stores it; XRVSET leaves the title empty, as it stores titles only while they are
        // edited.
        EXPECT_TRUE(d.close(SjisString{"\x82\xA0"}));
        EXPECT_EQ(p.image.titles[0].bytes, isNet(*e) ? "\x82\xA0" : "");
    }
}

TEST(TitleForm, SetRefusesATitleTheCodecCannotSend) {
    Program p;
    TitleForm d(p.session);
    d.chooseChannel(4);
    // Half-width characters are accepted into the title, so the refusal has to come from set(),
    // with one message and nothing sent.
    d.editText(SjisString{"\xB1\xB2"});
    d.set();
    EXPECT_TRUE(p.link.serial.empty());
    EXPECT_EQ(p.notifier.texts(), std::vector<std::string>{std::string(kTitleRefusedText)});
    d.editText(SjisString{"\x82\xA0"});
    d.set();
    ASSERT_EQ(p.link.serial.size(), 1u);
    // Channel index 4 is sent as 05. The Shift_JIS character 82 A0 goes out as its JIS code 2422,
    // and 2121, the full-width space, fills the other 13 of the 14 places.
    EXPECT_EQ(p.link.serial[0], "CT052422" + repeat("2121", 13) + "\r\n");
}

// --- Per-channel values ---

std::string cellText(const ValueCell& cell) {
    // Trailing blanks of the value are kept, because they differ between editions and dialogs and
    // the expected texts below include them.
    return cell.label + std::string(cell.value);
}

TEST(ChannelValueForm, ListsAndCellsPerEditionAndKind) {
    Program set(kXrvsetEdition, 1), net(kXrvnetEdition, 1);
    ChannelValueForm ps(set.session, ChannelValueKind::TitlePosition);
    ChannelValueForm pn(net.session, ChannelValueKind::TitlePosition);
    // The two editions list the positions in opposite order, so the same stored index means a
    // different position in each.
    EXPECT_EQ(ps.valueEntries(), (std::vector<std::string>{"ﾄｯﾌﾟ", "ﾎﾞﾄﾑ"}));
    EXPECT_EQ(pn.valueEntries(), (std::vector<std::string>{"ﾎﾞﾄﾑ", "ﾄｯﾌﾟ"}));
    // Default 1: XRVSET bottom, XRVNET top.
    EXPECT_EQ(cellText(ps.gridCells()[0]), "in01=ﾎﾞﾄﾑ ");
    EXPECT_EQ(cellText(pn.gridCells()[0]), "in01=ﾄｯﾌﾟ");
    EXPECT_EQ(ps.gridCells().size(), 48u);
    EXPECT_EQ(ps.gridColumnWidth(), 118);
    // XRVSET opens its same-value list on entry 1 and XRVNET on entry 0. With the reversed lists
    // both read "ﾎﾞﾄﾑ".
    EXPECT_EQ(ps.sameIndex(), 1);
    EXPECT_EQ(pn.sameIndex(), 0);

    ChannelValueForm cs(set.session, ChannelValueKind::OutputCalendarDisplay);
    ChannelValueForm cn(net.session, ChannelValueKind::InputTitleDisplay);
    // Output kinds have 16 cells whatever the model, while the input kinds follow its 48 inputs.
    EXPECT_EQ(cs.gridCells().size(), 16u);
    EXPECT_EQ(cellText(cs.gridCells()[0]), "out01=ON ");
    EXPECT_EQ(cs.gridColumnWidth(), 160);
    EXPECT_EQ(cellText(cn.gridCells()[0]), "in01=ON ");
    EXPECT_EQ(cn.valueEntries()[1], "ON ");
    ChannelValueForm ts(set.session, ChannelValueKind::InputTitleDisplay);
    EXPECT_EQ(cellText(ts.gridCells()[47]), "in48=ON");
    EXPECT_EQ(ts.gridColumnWidth(), 120);
    EXPECT_EQ(ts.caption(), "入力タイトル File Name ");
    EXPECT_EQ(cn.caption("192.168.0.9"), "入力タイトルの設定 192.168.0.9");
}

TEST(ChannelValueForm, SameDisplayCoversWhatEachEditionCovers) {
    Program set(kXrvsetEdition, 0), net(kXrvnetEdition, 0);
    ChannelValueForm ds(set.session, ChannelValueKind::InputTitleDisplay);
    ChannelValueForm dn(net.session, ChannelValueKind::InputTitleDisplay);
    ds.chooseChannel(3);
    // For inputs XRVSET stops at the model's 32, so slot 32 keeps its 1, while XRVNET clears all
    // 64 slots.
    ds.chooseSame(0);
    dn.chooseSame(0);
    EXPECT_EQ(ds.valueIndex(), 0);
    EXPECT_EQ(cellText(ds.gridCells()[31]), "in32=OFF");
    EXPECT_EQ(set.image.inputTitleDisplay[32], 1);
    EXPECT_EQ(net.image.inputTitleDisplay[63], 0);
    EXPECT_EQ(set.work.modified, 1);
    ds.set();
    // The line carries one letter per input of the model, here 32 times F for OFF.
    EXPECT_EQ(set.link.serial.back(), "CTI" + repeat("F", 32) + "\r\n");

    ChannelValueForm os(set.session, ChannelValueKind::OutputCalendarDisplay);
    ChannelValueForm on(net.session, ChannelValueKind::OutputCalendarDisplay);
    // For outputs the coverage is the other way round: XRVSET writes all 32 slots and XRVNET only
    // the 16 in use, which leaves its slot 16 at 1.
    os.chooseSame(0);
    on.chooseSame(0);
    EXPECT_EQ(set.image.outputCalendarDisplay[31], 0);
    EXPECT_EQ(net.image.outputCalendarDisplay[16], 1);
    EXPECT_EQ(net.image.outputCalendarDisplay[15], 0);
}

TEST(ChannelValueForm, SameSelectionIsRememberedByXrvsetOnly) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    for (Program* p : {&set, &net}) {
        ChannelValueForm d(p->session, ChannelValueKind::InputCalendarDisplay);
        d.chooseSame(0);
        d.chooseChannel(7);
    }
    ChannelValueForm ds(set.session, ChannelValueKind::InputCalendarDisplay);
    ChannelValueForm dn(net.session, ChannelValueKind::InputCalendarDisplay);
    EXPECT_EQ(ds.sameIndex(), 0);
    EXPECT_EQ(dn.sameIndex(), 0);
    EXPECT_EQ(ds.channelIndex(), 7);
    // XRVNET opens this list on 0 anyway, so the check above cannot tell remembering from
    // forgetting. Choosing 1 and opening once more does.
    dn.chooseSame(1);
    ChannelValueForm dn2(net.session, ChannelValueKind::InputCalendarDisplay);
    EXPECT_EQ(dn2.sameIndex(), 0);
}

TEST(ChannelValueForm, PositionChoiceStoresTheEditionsNumber) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    ChannelValueForm ds(set.session, ChannelValueKind::TitlePosition);
    ChannelValueForm dn(net.session, ChannelValueKind::TitlePosition);
    // The chosen text is the same but its index is not, and both must send T for the first input.
    // The letter after it is the untouched second input, whose default 1 gives B in XRVSET and T
    // in XRVNET.
    ds.chooseValue(0);  // "ﾄｯﾌﾟ"
    dn.chooseValue(1);  // "ﾄｯﾌﾟ"
    ds.set();
    dn.set();
    EXPECT_EQ(set.link.serial.back().substr(0, 6), "CTPITB");
    EXPECT_EQ(net.link.serial.back().substr(0, 6), "CTPITT");
}

TEST(FinePositionForm, ListsStoreTheIndexAndSetSendsTheStep) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    FinePositionForm ds(set.session), dn(net.session);
    EXPECT_EQ(ds.stepEntries().front(), "1");
    EXPECT_EQ(dn.stepEntries().front(), "01");
    // The stored index is one less than the step: 7 stands for step 8, and below 0 is sent as 01
    // and 15 as 16.
    EXPECT_EQ(ds.topIndex(), 7);
    ds.chooseTop(0);
    ds.chooseBottom(15);
    ds.setTop();
    ds.setBottom();
    EXPECT_EQ(set.link.serial, (std::vector<std::string>{"CTAT01\r\n", "CTAB16\r\n"}));
    EXPECT_EQ(set.work.modified, 1);
    EXPECT_EQ(dn.caption("10.1.1.1"), "タイトル表示位置微調整10.1.1.1");
}

// --- Calendar ---

TEST(CalendarForm, OpensOnTheClockAndSendsTheChosenFields) {
    Program p;
    // A given clock in place of the current time keeps the expected lines constant. The year goes
    // out as its last two digits, 2004 as 04.
    CalendarForm d(p.session, {2004, 12, 31, 23, 59, 58});
    using F = CalendarForm::Field;
    EXPECT_EQ(d.entries(F::Year)[d.index(F::Year)], "2004");
    EXPECT_EQ(d.entries(F::Month)[d.index(F::Month)], "12");
    EXPECT_EQ(d.entries(F::Second)[d.index(F::Second)], "58");
    for (F f : {F::Year, F::Month, F::Day, F::Hour, F::Minute, F::Second}) d.set(f);
    d.setThirtySecondAdjust();
    EXPECT_EQ(p.link.serial,
              (std::vector<std::string>{"DSY04\r\n", "DSM12\r\n", "DSD31\r\n", "TSH23\r\n",
                                        "TSM59\r\n", "TSS58\r\n", "TSA\r\n"}));
    // choose() takes a list index. The hours start at 0, so index 0 is hour 00.
    d.choose(F::Hour, 0);
    d.set(F::Hour);
    EXPECT_EQ(p.link.serial.back(), "TSH00\r\n");
    // Date and time are sent but are not settings of the image, so neither choosing nor sending
    // them marks it modified.
    EXPECT_EQ(p.work.modified, 0);
}

TEST(CalendarForm, AClockOutsideTheListSelectsTheNearestYear) {
    Program p;
    // The year list runs from 2000 to 2099, so 2150 is shown as its last entry and 1999 as its
    // first.
    CalendarForm late(p.session, {2150, 1, 1, 0, 0, 0});
    CalendarForm early(p.session, {1999, 1, 1, 0, 0, 0});
    using F = CalendarForm::Field;
    EXPECT_EQ(late.entries(F::Year)[late.index(F::Year)], "2099");
    EXPECT_EQ(early.entries(F::Year)[early.index(F::Year)], "2000");
}

TEST(CalendarForm, RangeAndSizeListsPerEdition) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    // The clock is left at its default because only the range and size lists are used here.
    CalendarForm ds(set.session, {}), dn(net.session, {});
    EXPECT_EQ(ds.rangeEntries()[3], " 　月日 時分秒");
    EXPECT_EQ(ds.rangeEntries()[4], "　 月日 時分");
    EXPECT_EQ(dn.rangeEntries()[1], "年月日時分　");
    EXPECT_EQ(dn.sizeEntries()[1], "Small ");
    // The range is numbered from 1 on the line, so index 7 is sent as 8; the size is sent as a
    // letter instead.
    ds.chooseRange(7);
    ds.chooseSize(1);
    ds.setRange();
    ds.setSize();
    EXPECT_EQ(set.link.serial, (std::vector<std::string>{"TSDR8\r\n", "TSDSS\r\n"}));
    EXPECT_EQ(set.work.modified, 1);
    EXPECT_EQ(dn.caption(), "カレンダー");
    EXPECT_EQ(dn.caption("1.2.3.4"), "カレンダーの設定 1.2.3.4");
}

// --- Alarms ---

TEST(AlarmSettingsForm, ListIndexIsTheStoredValue) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    AlarmSettingsForm ds(set.session), dn(net.session);
    using I = AlarmSettingsForm::Item;
    EXPECT_EQ(ds.entries(I::Duration).size(), 99u);
    EXPECT_EQ(ds.entries(I::Duration)[0], "1");
    EXPECT_EQ(dn.entries(I::Duration)[0], "01");
    EXPECT_EQ(dn.entries(I::Polarity)[0], "Make ");
    EXPECT_EQ(dn.entries(I::Buzzer)[1], " ON");
    EXPECT_EQ(dn.groupCaption(I::Return), "Alarm return");
    // Sends the defaults without choosing anything. The expected lines follow the order of this
    // list.
    for (I i : {I::Polarity, I::Duration, I::Display, I::Buzzer, I::Return}) ds.set(i);
    EXPECT_EQ(set.link.serial, (std::vector<std::string>{"AIPM\r\n", "ADT10\r\n", "ADON\r\n",
                                                         "ABOON\r\n", "ARON\r\n"}));
    // The image keeps the list index, not the duration: entry 98 is stored as 98 and sent as 99.
    ds.choose(I::Duration, 98);
    ds.set(I::Duration);
    EXPECT_EQ(set.image.alarmDuration, 98);
    EXPECT_EQ(set.link.serial.back(), "ADT99\r\n");
    EXPECT_EQ(set.work.modified, 1);
}

TEST(AlarmInputForm, ChannelListAndGridPerEdition) {
    Program set(kXrvsetEdition, 1), net(kXrvnetEdition, 1);
    for (Program* p : {&set, &net}) {
        // The connector's stored channel, 20, and the shared selection set below, 9, differ on
        // purpose, so the index a form opens on reveals which of the two it uses.
        p->work.selections.alarmConnector = 4;
        p->image.alarmInputChannel[4] = 20;
    }
    set.work.selections.alarmChannel = 9;
    AlarmInputForm ds(set.session), dn(net.session);
    EXPECT_EQ(ds.channelIndex(), 9);   // the shared alarm channel
    EXPECT_EQ(dn.channelIndex(), 20);  // the connector's own channel
    ds.chooseChannel(39);
    EXPECT_EQ(set.image.alarmInputChannel[4], 39);
    EXPECT_EQ(ds.gridCells()[4], "No.05=ch.40");
    EXPECT_EQ(dn.gridCells()[0], "No.01=ch.01 ");
    EXPECT_EQ(ds.gridCells().size(), 32u);
    ds.set();
    // The line has three letters and then two digits per connector. The fifth connector starts at
    // 3 + 4 * 2 = 11, and its channel index 39 is sent as 40.
    EXPECT_EQ(set.link.serial.back().substr(11, 2), "40");
    ds.chooseSame(2);
    dn.chooseSame(2);
    // Filling all connectors changes the image only; nothing goes out until set().
    EXPECT_EQ(set.link.serial.size(), 1u);
    ds.set();
    EXPECT_EQ(set.link.serial.back(), "AIN" + repeat("03", 32) + "\r\n");
    // XRVSET's channel list stays on the shared selection, whereas XRVNET's follows the connector,
    // which the fill has moved to index 2.
    EXPECT_EQ(ds.channelIndex(), 39);
    EXPECT_EQ(dn.channelIndex(), 2);
    EXPECT_EQ(set.work.modified, 1);
    EXPECT_EQ(ds.sameCaption(), "Same Channel");
}

TEST(AlarmInputForm, SelectionsAcrossOpeningsAndNew) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    for (Program* p : {&set, &net}) {
        AlarmInputForm d(p->session);
        d.chooseConnector(6);
        d.chooseSame(5);
        d.chooseChannel(8);
    }
    AlarmInputForm ds(set.session), dn(net.session);
    EXPECT_EQ(ds.connectorIndex(), 6);
    EXPECT_EQ(dn.connectorIndex(), 6);
    // The connector outlives the dialog in both editions, the same-channel choice only in XRVSET.
    EXPECT_EQ(ds.sameIndex(), 5);
    EXPECT_EQ(dn.sameIndex(), 0);
    resetToDefaults(set.image, set.work, kXrvsetEdition, kFactoryPassword);
    resetToDefaults(net.image, net.work, kXrvnetEdition, kFactoryPassword);
    EXPECT_EQ(alarmChannelSelection(set.session), 8);  // XRVSET's "new" keeps it
    EXPECT_EQ(alarmChannelSelection(net.session), 0);
}

TEST(AlarmInputForm, AConnectorOnAChannelBeyondTheModelShowsTheLastChannel) {
    Program p(kXrvsetEdition, 1);
    // Channel index 40 is valid with the 48 inputs of model 1 and lies beyond the 32 left after
    // the next line.
    p.image.alarmInputChannel[3] = 40;
    p.image.model = 0;
    AlarmInputForm d(p.session);
    d.chooseConnector(2);
    EXPECT_EQ(d.channelIndex(), 2);
    d.chooseConnector(3);
    EXPECT_EQ(d.channelIndex(), 31);
    EXPECT_EQ(p.image.alarmInputChannel[3], 40) << "showing it changes nothing";
}

TEST(AlarmFlagsForm, FlagsGridAndLines) {
    Program set(kXrvsetEdition), net(kXrvnetEdition);
    AlarmFlagsForm os(set.session, AlarmFlagsForm::Kind::Outputs);
    AlarmFlagsForm on(net.session, AlarmFlagsForm::Kind::Outputs);
    AlarmFlagsForm ts(set.session, AlarmFlagsForm::Kind::Terminals);
    AlarmFlagsForm tn(net.session, AlarmFlagsForm::Kind::Terminals);
    // The first flag of channel 1 is already on by default, so these calls add a second one, at a
    // different place in each edition.
    os.chooseFlag(1, 1);
    on.chooseFlag(3, 1);
    EXPECT_EQ(os.gridCells()[0], "ch.01=ON ON OFF OFF ");
    EXPECT_EQ(on.gridCells()[0], "ch.01=ON  OFF OFF ON ");
    EXPECT_EQ(ts.gridCells()[0], "ch.01=ON  OFF OFF OFF OFF OFF ");
    EXPECT_EQ(tn.gridCells()[0], "ch.01=ON  OFF OFF OFF OFF OFF");
    const GridGeometry og = os.gridGeometry(), tg = ts.gridGeometry();
    EXPECT_EQ(og.cellX(8), 330);
    EXPECT_EQ(og.cellY(7), 166);
    EXPECT_EQ(og.headings.count, 4);
    EXPECT_EQ(tg.headings.count, 6);
    // Each heading stands over a value of a cell's layout, whatever the program.
    for (const AlarmFlagsForm* form : {&os, &on, &ts, &tn}) {
        // The reference is a sample cell text, and firstValue is the offset just past its "ch.01="
        // label.
        const ValueHeadings h = form->gridGeometry().headings;
        EXPECT_EQ(h.reference.substr(0, h.firstValue), "ch.01=");
        // The positions come from the geometry itself, so a change in cell spacing that is not
        // carried over to the headings fails here.
        for (int k = 0; k < h.count; ++k) {
            EXPECT_EQ(h.reference.substr(h.valueStart(k), h.valueLength), "OFF") << k;
        }
        EXPECT_LE(h.valueStart(h.count - 1) + h.valueLength, int(h.reference.size()));
    }
    EXPECT_EQ(ts.flagCaption(5), "Signal6");
    EXPECT_EQ(set.image.alarmOutputs[0], (std::array<std::int32_t, 4>{1, 1, 0, 0}));
    // Index 19 is on the second page of 16, which begins at ch.17; index 15 further down is the
    // last of the first page.
    os.chooseChannel(19);
    EXPECT_EQ(os.gridCells()[0].substr(0, 6), "ch.17=");
    EXPECT_EQ(ts.channelIndex(), 19);  // the three dialogs share the channel
    os.chooseChannel(15);
    EXPECT_EQ(os.gridCells()[0].substr(0, 6), "ch.01=");
    os.set();
    // set() sends all 32 channels whichever page is shown. Channel 1 has two flags on, NNFF, and
    // the other 31 keep the default NFFF.
    EXPECT_EQ(set.link.serial.back(), "AOMNNFF" + repeat("NFFF", 31) + "\r\n");
    EXPECT_EQ(set.work.modified, 1);
}

// --- Password and slave address ---

TEST(PasswordForm, NumberTakesDigitsOnlyAndSetAsksForSix) {
    Program p;
    PasswordForm d(p.session);
    // A letter and a seventh digit are both refused, leaving the number and the modified mark
    // untouched.
    EXPECT_FALSE(d.editNumber("12a"));
    EXPECT_FALSE(d.editNumber("1234567"));
    EXPECT_EQ(d.number(), "730526");
    EXPECT_EQ(p.work.modified, 0);
    // Fewer than six digits are accepted during editing and already count as a change; only
    // setNumber() insists on six.
    EXPECT_TRUE(d.editNumber("0123"));
    EXPECT_EQ(p.work.modified, 1);
    d.setNumber();
    EXPECT_TRUE(p.link.serial.empty());
    EXPECT_EQ(p.notifier.texts(), std::vector<std::string>{std::string(kPasswordDigitsText)});
    // The leading zero has to reach the line, so the number must be handled as text.
    d.editNumber("012345");
    d.setNumber();
    d.chooseOperation(1);
    d.chooseMenu(1);
    d.setOperation();
    d.setMenu();
    EXPECT_EQ(p.link.serial, (std::vector<std::string>{"PN012345\r\n", "POON\r\n", "PMON\r\n"}));
    EXPECT_EQ(d.caption(), "パスワード設定  File Name ");
}

TEST(SlaveAddress, ListIsEnabledOnlyOnRs485ExceptInItsOwnDialog) {
    Program p;
    // Both forms work on the same slave address but differ in when the list may be used.
    PasswordForm d(p.session);
    SlaveAddressForm s(p.session);
    EXPECT_FALSE(d.slaveAddressEnabled());
    // The link does not start as RS-485, so this choice is ignored and the address stays 0.
    d.chooseSlaveAddress(5);
    EXPECT_EQ(p.work.slaveAddress, 0);
    EXPECT_TRUE(s.slaveAddressEnabled());
    s.chooseSlaveAddress(5);
    s.set();
    EXPECT_EQ(p.work.slaveAddress, 5);
    // The dialog's set() only takes the address over; it has no line of its own to send.
    EXPECT_TRUE(p.link.serial.empty());
    p.work.rsControl = 1;
    EXPECT_TRUE(d.slaveAddressEnabled());
    EXPECT_EQ(d.slaveAddressEntries().back(), "31");
    d.setMenu();
    // On RS-485 the address precedes the command as two digits, here 05.
    EXPECT_EQ(p.link.serial.back(), "05PMOF\r\n");
    p.work.setAllCounter = 7;  // a run is under way
    // A run in progress blocks the choice even though RS-485 is still selected.
    d.chooseSlaveAddress(9);
    EXPECT_EQ(p.work.slaveAddress, 5);
    p.work.setAllCounter = 0;

    Program net(kXrvnetEdition);
    PasswordForm dn(net.session);
    // XRVNET has no such list, so its entries are empty rather than disabled.
    EXPECT_FALSE(dn.hasSlaveAddressList());
    EXPECT_TRUE(dn.slaveAddressEntries().empty());
    EXPECT_EQ(dn.lockEntries()[1], "ON ");
}

TEST(Captions, XrvsetShowsTheFileAndXrvnetThePeer) {
    Program set, net(kXrvnetEdition);
    set.work.filePath = "C:/data/a.dat";
    OutputPatternForm ds(set.session), dn(net.session);
    EXPECT_EQ(ds.caption(), "アウトプット・パターン File Name C:/data/a.dat");
    EXPECT_EQ(dn.caption(), "アウトプット・パターン");
    // With a peer address XRVNET changes the wording as well as appending the address. The
    // password caption below puts no blank before it, so the texts are compared exactly.
    EXPECT_EQ(dn.caption("192.168.1.20"), "アウトプット・パターンの設定 192.168.1.20");
    PasswordForm pn(net.session);
    EXPECT_EQ(pn.caption("192.168.1.20"), "パスワードの設定192.168.1.20");
}

}  // namespace
}  // namespace xrv::testing
