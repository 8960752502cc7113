/*
 * Checks how a Text built from a TextId constant renders to Slovak, what it keeps of its constant
 * and parts, and how error_text turns exceptions back into a Text. A constant pairs a key with a
 * Slovak template, and the parts fill its %s slots in order. Parts may be strings, other constants
 * or whole Texts.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "common/io_error.h"
#include "common/refusal.h"

namespace tripdesk {
namespace {

// The slots fill left to right: the first part goes inside the quotes and the second after "do:".
constexpr TextId kCopied{"t_copied", " - súbor \"%s\" skopírovaný do: %s ..."};
constexpr TextId kFailed{"t_failed", " - chyba: %s"};
constexpr TextId kNoFile{"t_no_file", "Chyba pri vkladaní prílohy!"};

TEST(Text, SlovakFillsThePartsInOrder) {
    struct Case {
        Text text;
        std::string slovak;
    };
    const Case cases[] = {
        {Text(kNoFile), "Chyba pri vkladaní prílohy!"},
        {Text(kCopied, "a.GPS", "/karta/"), " - súbor \"a.GPS\" skopírovaný do: /karta/ ..."},
        // A part that is a constant's text reads as that text.
        {Text(kFailed, kNoFile), " - chyba: Chyba pri vkladaní prílohy!"},
        {Text(kFailed, Text(kCopied, "x", "y")), " - chyba:  - súbor \"x\" skopírovaný do: y ..."},
        // Parts are data: their own "%s" stays, a missing part is empty.
        {Text(kCopied, "%s %n", "%s"), " - súbor \"%s %n\" skopírovaný do: %s ..."},
        {Text(kCopied, "a.GPS"), " - súbor \"a.GPS\" skopírovaný do:  ..."},
        {Text::plain("Couldn't connect to server"), "Couldn't connect to server"},
    };
    // Only the rendered Slovak is compared here; the next test checks what a Text keeps.
    for (const Case& c : cases) EXPECT_EQ(c.text.slovak(), c.slovak);
}

TEST(Text, KeepsItsConstantAndParts) {
    const Text text(kFailed, Text(kNoFile));
    // id() is compared by address, so a Text points at the very constant it was built from.
    EXPECT_EQ(text.id(), &kFailed);
    ASSERT_EQ(text.parts().size(), 1u);
    // A Text passed as a part is kept as a Text with its own id, not flattened into a string.
    EXPECT_EQ(text.parts()[0].id(), &kNoFile);
    const Text plain = Text::plain("x");
    // A plain Text has no constant, so id() is null and value() holds its string.
    EXPECT_EQ(plain.id(), nullptr);
    EXPECT_EQ(plain.value(), "x");
}

TEST(Text, ErrorsCarryTheirText) {
    const IoError own(Text(kFailed, "disk full"));
    EXPECT_STREQ(own.what(), " - chyba: disk full");
    EXPECT_EQ(error_text(own).id(), &kFailed);
    // An IoError built from a bare string, as system messages come, gives back a plain Text.
    const IoError system("/a/b: Permission denied");
    EXPECT_EQ(error_text(system).id(), nullptr);
    EXPECT_EQ(error_text(system).value(), "/a/b: Permission denied");
    const Refused refused(Text(kFailed, "no quantity"));
    EXPECT_STREQ(refused.what(), " - chyba: no quantity");
    EXPECT_EQ(error_text(refused).id(), &kFailed);
    // Any other std::exception still gives a Text, taken from its what().
    const std::runtime_error other("bad_alloc");
    EXPECT_EQ(error_text(other).slovak(), "bad_alloc");
}

}  // namespace
}  // namespace tripdesk
