/*
 * Checks how a source index is labelled for a model's input count, and what resetToDefaults writes
 * into a SettingsImage and a WorkingValues. One reset test plants non-default values first, to
 * separate the fields that are overwritten from those that are kept. The other starts from fresh
 * objects and walks the tables to their full size.
 */
#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/working_values.h"

namespace xrv {
namespace {

// With model 0 the SP range begins at index 32, so 40 gives 40 - 32 + 1 = 9, "SP09", and 95 is the
// last valid index. With models 1 and 2 index 40 is still an input, hence "IN41".
TEST(SourceIndex, MeaningFollowsTheModel) {
    EXPECT_EQ(sourceLabel(40, inputCountOf(0)), "SP09");
    EXPECT_EQ(sourceLabel(40, inputCountOf(1)), "IN41");
    EXPECT_EQ(sourceLabel(40, inputCountOf(2)), "IN41");
    EXPECT_EQ(sourceLabel(32, inputCountOf(0)), "SP01");
    EXPECT_EQ(sourceLabel(95, inputCountOf(0)), "SP64");
    EXPECT_EQ(sourceLabel(96, inputCountOf(0)), "????");
    EXPECT_EQ(sourceLabel(-1, inputCountOf(2)), "????");
}

TEST(ResetToDefaults, KeepsModelAndLinkSettings) {
    SettingsImage image;
    WorkingValues work;
    image.model = 2;
    work.tcpPort = "2000";
    work.interfaceKind = kInterfaceTcp;
    work.selections.alarmChannel = 9;
    // The default for this cell is 3, so a 0 here proves that the reset rewrites it.
    image.sequencePatterns[5][7] = 0;
    work.modified = 1;
    resetToDefaults(image, work, kXrvsetEdition, "123456");
    EXPECT_EQ(image.model, 2);
    EXPECT_EQ(work.tcpPort, "2000");
    EXPECT_EQ(work.interfaceKind, kInterfaceTcp);
    EXPECT_EQ(image.sequencePatterns[5][7], 3);
    EXPECT_EQ(image.passwordNumber, "123456");
    EXPECT_EQ(work.modified, 0);
    EXPECT_EQ(work.selections.alarmChannel, 9);  // XRVSET keeps it across "new"
    EXPECT_EQ(work.selections.sameTime, 2);      // "03"

    // alarmChannel is still 9 from the first call, so only the edition can explain the different
    // result.
    resetToDefaults(image, work, kXrvnetEdition, "123456");
    EXPECT_EQ(work.selections.alarmChannel, 0);
}

TEST(ResetToDefaults, TablesAtFullSize) {
    SettingsImage image;
    WorkingValues work;
    resetToDefaults(image, work, kXrvsetEdition, kFactoryPassword);
    for (int row = 0; row < kPatternRows; ++row)
        for (int k = 0; k < kOutputSlots; ++k) ASSERT_EQ(image.outputPatterns[row][k], k);
    for (int k = 0; k < kOutputSlots; ++k) EXPECT_EQ(work.outputStatus[k], k);
    for (int c = 0; c < kMaxInputs; ++c) {
        EXPECT_EQ(image.alarmOutputs[c], (std::array<std::int32_t, 4>{1, 0, 0, 0}));
        EXPECT_EQ(image.alarmTerminals[c], (std::array<std::int32_t, 6>{1, 0, 0, 0, 0, 0}));
        EXPECT_EQ(image.inputTitlePosition[c], 1);
        EXPECT_TRUE(image.titles[c].empty());
    }
    EXPECT_EQ(image.titleFineTop, 7);
    EXPECT_EQ(image.alarmDuration, 9);
    EXPECT_EQ(image.passwordNumber, "730526");
}

}  // namespace
}  // namespace xrv
