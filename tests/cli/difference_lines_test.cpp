/*
 * Checks the report of how an image that was read back differs from the one that was sent. The
 * fixture fills both from the same defaults, so each line diff() returns comes from a field the
 * test itself changed. Changes to entries the edition or model does not cover must give no line.
 */
#include "cli/difference_lines.h"

#include <gtest/gtest.h>

#include "core/edition.h"
#include "core/working_values.h"

namespace xrv {
namespace {

struct DifferenceLines : ::testing::Test {
    SettingsImage sent;
    SettingsImage read;
    void SetUp() override {
        sent.model = 0;
        resetImageToDefaults(sent, kFactoryPassword);
        read = sent;
    }
    std::vector<std::string> diff() const {
        return cli::differenceLines(sent, read, kXrvsetEdition);
    }
};

TEST_F(DifferenceLines, ReportsCoveredFieldsOnly) {
    read.outputPatterns[0][3] = 9;   // the "Free" row
    read.outputPatterns[5][20] = 9;  // beyond the 16 outputs
    read.alarmOutputs[40][1] = 1;    // beyond XRV-A's inputs
    read.sequencePatterns[2][33] = 5;
    EXPECT_TRUE(diff().empty());
    read.outputPatterns[5][15] = 9;
    read.alarmOutputs[31][1] = 1;
    // The image counts from 0 and the text from 1, except for pattern rows, where row 0 is "Free":
    // outputPatterns[5][15] prints as 5/16, alarmOutputs[31][1] as 32/2.
    EXPECT_EQ(diff(), (std::vector<std::string>{"outputPatterns 5/16: sent 15, read 9",
                                                "alarmOutputs 32/2: sent 0, read 1"}));
}

TEST_F(DifferenceLines, ComparesTitlesAsTheyComeBackAndKeepsThePasswordSecret) {
    sent.titles[0].bytes = "\x82\xa0";  // one character, padded on the wire
    read.titles[0].bytes = std::string("\x82\xa0") + std::string(26, '\0');
    const std::vector<std::string> titleDiff = diff();
    ASSERT_EQ(titleDiff.size(), 1u);  // padded, it is not what a read-back of the line gives
    EXPECT_EQ(titleDiff[0].rfind("title 1:", 0), 0u);
    read.titles[0] = sent.titles[0];
    read.passwordNumber = "123456";
    EXPECT_EQ(diff(), std::vector<std::string>{"passwordNumber: differs"});
}

}  // namespace
}  // namespace xrv
