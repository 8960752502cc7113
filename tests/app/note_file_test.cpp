/*
 * Tests the text note kept beside a day's GPS file on a card. The note is named after the GPS
 * file's stem with ".TXT", is written with a CR LF after every line, and reads back to the same
 * text. A note written by another program in a different encoding and under a different name is
 * read and then rewritten under its own name. Writing into a folder that does not exist throws
 * IoError.
 */
#include "app/note_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "common/io_error.h"
#include "support/temp_folder.h"

using namespace tripdesk;
using namespace tripdesk::app;
using tripdesk::testing::TempFolder;
namespace fs = std::filesystem;

TEST(NoteFile, NameIsTheDateDigitsWithTxt) {
    EXPECT_EQ(note_file_name("150309.GPS"), "150309.TXT");
    EXPECT_EQ(note_file_name("150309.gps"), "150309.TXT");
}

TEST(NoteFile, LinesRoundTripWithCrLf) {
    TempFolder card;
    // Before any write there is no note, so read_note gives a value that tests false.
    EXPECT_FALSE(read_note(card.path(), "150309.GPS"));
    struct Case {
        std::string text, file;
    };
    // Every line gets its own CR LF, including the empty line after a trailing break: "a\n" is the
    // lines "a" and "", so the file is "a\r\n\r\n". The empty text has no lines and writes an
    // empty file. Each case must also read back exactly as written.
    for (const Case& c : std::vector<Case>{{"BA-999ZZ", "BA-999ZZ\r\n"},
                                           {"Žilina\nservis", "Žilina\r\nservis\r\n"},
                                           {"a\n", "a\r\n\r\n"},
                                           {"\nb", "\r\nb\r\n"},
                                           {"", ""}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(write_note(card.path(), "150309.GPS", c.text), card.file("150309.TXT"));
        EXPECT_EQ(read_whole_file(card.file("150309.TXT")), c.file);
        EXPECT_EQ(read_note(card.path(), "150309.GPS"), c.text);
    }
}

TEST(NoteFile, ReadsForeignFilesAndKeepsTheirNames) {
    TempFolder card;
    // The Windows program's note: Windows-1250, lower-case name, CR or LF breaks.
    write_file_atomically(card.file("150309.txt"), "\x8E" "ilina\rservis\n");
    EXPECT_EQ(read_note(card.path(), "150309.GPS"), "Žilina\nservis");
    write_note(card.path(), "150309.GPS", "nové");
    // The existing lower-case name is reused, so no second, upper-case note appears beside it.
    EXPECT_FALSE(fs::exists(card.file("150309.TXT")));
    EXPECT_EQ(read_whole_file(card.file("150309.txt")), "nové\r\n");
}

TEST(NoteFile, WriteErrorsAreErrors) {
    TempFolder card;
    EXPECT_THROW(write_note(card.file("gone"), "150309.GPS", "x"), IoError);
}
