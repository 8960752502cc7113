#pragma once
// The journal's card (tests/support/journal_fixture.h) labelled BA-123AB and
// a data folder of its own, for tests of `tripdesk journal` verbs; commands
// run with the journal's time zone set to Europe/Bratislava.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/journal_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tripdesk::testing {

class JournalCardCommand : public ::testing::Test {
protected:
    void SetUp() override {
        make_journal_card(card_);
        write_file(card_.file("_image.inf"), "BA-123AB\r\n\r\n\r\n\r\nFAT\r\n");
    }

    CommandRun run(std::vector<std::string> args) {
        args.insert(args.begin(), {"--home", home_.path(), "--set", "FRM_SETEXP.JournalTimeZone=Europe/Bratislava"});
        return run_tripdesk(args);
    }

    TempFolder card_, home_;
};

}  // namespace tripdesk::testing
