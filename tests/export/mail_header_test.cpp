/*
 * Unit checks for the mail text helpers: encoding headers into UTF-8 base64 encoded words,
 * stripping control characters from header values, splitting and validating address lists,
 * choosing an attachment's media type and Content-Disposition, and joining note lines.
 * decode_words reverses the header encoding with OpenSSL, so the header tests compare the decoded
 * text instead of exact encoded bytes. Most tests are tables of cases run through one helper, with
 * each case named in the failure message.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "export/mail/attachment_headers.h"
#include "export/mail/mail_addresses.h"
#include "export/mail/mail_header.h"
#include "export/mail/mail_message.h"
#include "export/mail/mail_notes.h"

namespace tripdesk::mail {
namespace {

// Decodes a header made of "=?UTF-8?B?...?=" words back to its UTF-8 text.
std::string decode_words(const std::string& header) {
    // Finds each "=?UTF-8?B?" word, base64-decodes the text up to its "?=" and appends it. Text
    // between words, such as folding, is dropped.
    std::string out;
    size_t pos = 0;
    while ((pos = header.find("=?UTF-8?B?", pos)) != std::string::npos) {
        // 10 is the length of the "=?UTF-8?B?" prefix.
        const size_t start = pos + 10;
        const size_t end = header.find("?=", start);
        const std::string b64 = header.substr(start, end - start);
        std::string bytes(b64.size(), '\0');
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                reinterpret_cast<const unsigned char*>(b64.data()), static_cast<int>(b64.size()));
        // EVP_DecodeBlock returns 3 bytes per 4 input characters, padding included, so one byte is
        // taken off per '='. For example "QQ==" gives 3, minus 2, which is 1 byte: "A".
        n -= static_cast<int>(std::count(b64.end() - 2, b64.end(), '='));
        out += bytes.substr(0, static_cast<size_t>(n));
        pos = end + 2;
    }
    return out;
}

TEST(MailHeader, PrintableAsciiStaysAsItIs) {
    EXPECT_EQ(encode_header_text("SPZ [BA-123AB] - records"), "SPZ [BA-123AB] - records");
}

TEST(MailHeader, TextThatWouldReadAsAnEncodedWordIsEncoded) {
    const std::string header = encode_header_text("a =?x?= b");
    // The header must start with an encoded word: the literal "=?" in the input may not pass
    // through raw.
    EXPECT_EQ(header.rfind("=?UTF-8?B?", 0), 0u);
    EXPECT_EQ(decode_words(header), "a =?x?= b");
}

TEST(MailHeader, SlovakTextBecomesShortEncodedWordsWithWholeCharacters) {
    const std::string subject = "SPZ [ŽA-987ČŠ] - výstup pre Knihu Jázd, ľščťžýáíéúäôň ĽŠČŤŽÝÁÍÉÚÄÔŇ";
    const std::string header = encode_header_text(subject);
    EXPECT_EQ(decode_words(header), subject);
    size_t start = 0;
    int words = 0;
    // The header is cut at each "\r\n " fold. Every piece must stay within 75 characters, the RFC
    // 2047 limit for an encoded word.
    while (start < header.size()) {
        size_t end = header.find("\r\n ", start);
        if (end == std::string::npos) end = header.size();
        const std::string word = header.substr(start, end - start);
        EXPECT_LE(word.size(), 75u) << word;
        // Every word decodes on its own to valid UTF-8: no character is split.
        const std::string text = decode_words(word);
        for (size_t i = 0; i < text.size();) {
            const auto lead = static_cast<unsigned char>(text[i]);
            // The UTF-8 lead byte gives the sequence length: below 0x80 is 1, below 0xe0 is 2,
            // below 0xf0 is 3, otherwise 4. A sequence that runs past the end of a word's text
            // means a character was split.
            const size_t len = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
            ASSERT_LE(i + len, text.size()) << "character split in " << word;
            i += len;
        }
        ++words;
        // Adding 3 skips the "\r\n " fold.
        start = end + 3;
    }
    // The subject is long enough that it must be spread over several words.
    EXPECT_GT(words, 1);
}

TEST(MailHeader, ControlCharactersAreRemoved) {
    // CR, LF, tab and DEL are removed and the rest is kept, so a value cannot start a new header
    // line such as Bcc.
    EXPECT_EQ(header_safe("BA-1\r\nBcc: x@y\t\x7f"), "BA-1Bcc: x@y");
    EXPECT_EQ(header_safe("ŠPZ"), "ŠPZ");
}

TEST(MailAddresses, ListIsSplitAtCommas) {
    const struct {
        const char* list;
        std::vector<std::string> expected;
    } cases[] = {
        {"a@b.sk", {"a@b.sk"}},
        {"a@b.sk,c@d.sk", {"a@b.sk", "c@d.sk"}},
        {" a@b.sk ,  c@d.sk ,", {"a@b.sk", "c@d.sk"}},
        {"", {}},
        {"a@b.sk\r\n,c@d.sk", {"a@b.sk", "c@d.sk"}},
    };
    // Items are trimmed, empty items are dropped, and CR and LF inside the list do not survive.
    for (const auto& c : cases) EXPECT_EQ(split_addresses(c.list), c.expected) << c.list;
}

TEST(MailAddresses, UnusableRecipientsOrSenderAreNamedBeforeAnyConnection) {
    const struct {
        std::vector<std::string> recipients;
        std::string sender;
        std::string problem;
    } cases[] = {
        {{"jazdy@firma.sk", "uctaren@firma.sk"}, "tripdesk@firma.sk", ""},
        {{"root@localhost"}, "a.b+c@mail.firma.sk", ""},
        {{}, "tripdesk@firma.sk", "nie je zadaná adresa príjemcu (nastavenie - adresa)"},
        {{"jazdy@firma.sk", "uctaren"}, "tripdesk@firma.sk",
         "adresa príjemcu \"uctaren\" nie je platná (nastavenie - adresa)"},
        {{"a@b.sk; c@d.sk"}, "t@f.sk", "adresa príjemcu \"a@b.sk; c@d.sk\" nie je platná (nastavenie - adresa)"},
        {{"Ján <jan@firma.sk>"}, "t@f.sk", "adresa príjemcu \"Ján <jan@firma.sk>\" nie je platná (nastavenie - adresa)"},
        {{"jazdy@firma.sk"}, "", "nie je zadaná adresa odosielateľa (nastavenie - sender)"},
        {{"jazdy@firma.sk"}, "@firma.sk", "adresa odosielateľa \"@firma.sk\" nie je platná (nastavenie - sender)"},
    };
    for (const auto& c : cases) {
        const auto problem = address_problem(c.recipients, c.sender);
        EXPECT_EQ(problem ? address_problem_text(*problem) : "", c.problem) << c.problem;
    }
    // Each of these shapes must be rejected by is_usable_address on its own.
    for (const char* bad : {"a@", "a@@b.sk", "a@b@c.sk", "a@.sk", "a@b..sk", "a@b.sk.", "a b@c.sk", "a@b.sk\x7f"})
        EXPECT_FALSE(is_usable_address(bad)) << bad;
}

TEST(AttachmentHeaders, MediaTypeByExtensionWithTheCharsetOfTheText) {
    const struct {
        const char* name;
        std::string bytes;
        const char* type;
    } cases[] = {
        {"BA-123AB_(01-03-09).TXT", "BA-123AB\r\n130\r\n", "text/plain; charset=UTF-8"},
        {"010309.txt", "Služobná cesta", "text/plain; charset=UTF-8"},
        {"010309.TXT", "Slu\x9e" "obn\xe1 cesta", "text/plain; charset=windows-1250"},  // written on Windows
        {"zastavky.CSV", "\"Dátum\";", "text/csv; charset=UTF-8"},
        {"BA-123AB_010309.html", "<html/>", "text/html"},
        {"a.HTM", "", "text/html"},
        {"trasa.KML", "<kml/>", "application/vnd.google-earth.kml+xml"},
        {"trasa.gpx", "<gpx/>", "application/gpx+xml"},
        {"dennik.pdf", "%PDF", "application/pdf"},
        {"010309.GPS", "\x11\x22", "application/octet-stream"},
        {"noextension", "", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(attachment_media_type(c.name, c.bytes), c.type) << c.name;
    // Only text types read the content; the other types are decided by the extension alone.
    EXPECT_TRUE(media_type_reads_content("a.txt"));
    EXPECT_FALSE(media_type_reads_content("a.kml"));
}

TEST(AttachmentHeaders, NamesBeyondAsciiGetAnRfc2231ParameterAndAnAsciiStandIn) {
    const struct {
        const char* name;
        const char* header;
    } cases[] = {
        {"BA-123AB_(01-03-09).TXT", "attachment; filename=\"BA-123AB_(01-03-09).TXT\""},
        {"ŽA-987ČŠ_(01-03-09).KML",
         "attachment; filename*=UTF-8''%C5%BDA-987%C4%8C%C5%A0_%2801-03-09%29.KML; filename=\"_A-987___(01-03-09).KML\""},
        {"a \"b\".txt", "attachment; filename*=UTF-8''a%20%22b%22.txt; filename=\"a _b_.txt\""},
    };
    for (const auto& c : cases) EXPECT_EQ(attachment_disposition(c.name), c.header) << c.name;
}

TEST(MailNotes, OnlyNonEmptyLinesAreKept) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"BA-123AB\r\nSlužobná cesta\r\n", "BA-123AB\r\nSlužobná cesta\r\n"},
        {"one\n\ntwo", "one\r\ntwo\r\n"},
        {"\r\n\r\n\n", ""},
        {"", ""},
        {"  \r\n", "  \r\n"},
    };
    // Lines may end in LF or CRLF. Empty lines are dropped and each kept line ends in CRLF, so a
    // blank-only line survives but no lines give "".
    for (const auto& c : cases) EXPECT_EQ(joined_note_lines(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tripdesk::mail
