/*
 * Checks that version numbers turn into two-digit, dot-separated text, and which version text the
 * program itself reports.
 */
#include "app/version.h"

#include <gtest/gtest.h>

TEST(VersionText, MinorPatchTweak) {
    EXPECT_EQ(tripdesk::app::format_version_text(1, 7, 84), "01.07.84");
    EXPECT_EQ(tripdesk::app::format_version_text(0, 1, 0), "00.01.00");
    EXPECT_EQ(tripdesk::app::program_version_text(), "00.01.00");  // the project version 1.0.1.0
}
