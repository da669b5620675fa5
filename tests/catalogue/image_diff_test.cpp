/*
 * Checks which differences are reported between the settings image that was sent and the one read
 * back. Both start out equal, a test changes one or both, and the resulting list is compared with
 * the expected entries.
 */
#include "catalogue/image_diff.h"

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/working_values.h"

namespace xrv {
namespace {

using Kind = ImageDifference::Kind;

struct ImageDiff : ::testing::Test {
    SettingsImage sent;
    SettingsImage read;
    void SetUp() override {
        sent.model = 0;
        resetImageToDefaults(sent, kFactoryPassword);
        // Copied after the reset, so any reported difference comes from the test itself.
        read = sent;
    }
    std::vector<ImageDifference> diff() const {
        return imageDifferences(sent, read, kXrvsetEdition);
    }
};

TEST_F(ImageDiff, ReportsCoveredFieldsOnly) {
    // None of these four may be reported. Model 0 has 32 inputs, which puts indices 40 and 33
    // outside.
    read.outputPatterns[0][3] = 9;   // the "Free" row
    read.outputPatterns[5][20] = 9;  // beyond the 16 outputs
    read.alarmOutputs[40][1] = 1;    // beyond XRV-A's inputs
    read.sequencePatterns[2][33] = 5;
    EXPECT_TRUE(diff().empty());
    read.outputPatterns[5][15] = 9;
    read.alarmOutputs[31][1] = 1;
    // The field text counts from 1 and the last two numbers from 0: pattern 5, output 16 becomes 4
    // and 15, with the "Free" row not counted.
    EXPECT_EQ(diff(), (std::vector<ImageDifference>{
                          {"outputPatterns", "5/16", "15", "9", Kind::Differs, 4, 15},
                          {"alarmOutputs", "32/2", "0", "1", Kind::Differs, 31, 1}}));
}

TEST_F(ImageDiff, ComparesTitlesAsTheyComeBackAndKeepsThePasswordSecret) {
    sent.titles[0].bytes = "\x82\xa0";  // one character, padded on the wire
    read.titles[0].bytes = std::string("\x82\xa0") + std::string(26, '\0');
    const std::vector<ImageDifference> titleDiff = diff();
    ASSERT_EQ(titleDiff.size(), 1u);  // padded, it is not what a read-back of the line gives
    EXPECT_EQ(titleDiff[0].item, "title");
    EXPECT_EQ(titleDiff[0].field, "1");
    EXPECT_EQ(titleDiff[0].kind, Kind::Differs);
    read.titles[0] = sent.titles[0];
    // The entry says that the numbers differ but leaves both values blank.
    read.passwordNumber = "123456";
    EXPECT_EQ(diff(), (std::vector<ImageDifference>{{"passwordNumber", "", "", "", Kind::Secret}}));
}

}  // namespace
}  // namespace xrv
