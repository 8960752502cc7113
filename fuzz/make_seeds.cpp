// Writes the seed corpus of every fuzz target: small, well-formed inputs of
// each parser, made here by code. `make_seeds OUTDIR` writes OUTDIR/<target>/.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include <unistd.h>

#include "app/image_info.h"
#include "common/atomic_file.h"
#include "common/c_format.h"
#include "common/file_system.h"
#include "support/firmware_file.h"
#include "export/mrp/dbase/dbf_table.h"
#include "export/mrp/dbase/mdx_file.h"
#include "export/mrp/dbase/tag_keys.h"
#include "fuzz/dbase_sample.h"
#include "settings/settings_file.h"
#include "store/database.h"
#include "support/dbase_fixture.h"
#include "track/cp1250.h"
#include "track/day_file_writer.h"
#include "track/place_catalogue.h"

using namespace tripdesk;
using namespace tripdesk::track;

namespace {

using Seeds = std::vector<std::string>;

// Joins the parts with one NUL byte between each pair and none at either end, so {"a", "b", "c"}
// gives "a\0b\0c" and an empty list gives an empty string; the ini_file, identification and
// dbf_table seeds pack several fields into one input this way.
std::string nul_joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    bool first = true;
    for (const std::string_view p : parts) {
        // The separator goes before every part but the first, so an empty part still leaves its
        // NUL: {"", "x"} gives "\0x".
        if (!first) out += '\0';
        out += p;
        first = false;
    }
    return out;
}

// A day of driving: a trip start, fixes every few seconds, one private record.
DayFileWriter day(uint32_t marker, int records, int day_of_month = 15) {
    // Record i is a fix at 08:(i/60):(i%60) on the given March 2009 day, with speed, course, trip
    // counter, altitude and position all stepping with i, so no two records of a seed are alike.
    DayFileWriter f(marker);
    for (int i = 0; i < records; ++i) {
        // Multiplication and remainder bind before the addition, so speed runs 20 to 139 and
        // course 0 to 359; for i = 11 the speed is 20 + 77 = 97 and the course 143. The word
        // passed with each fix rises by one every four records, so records 0 to 3 share one value.
        f.add(fix(day_of_month, 3, 2009)
                  .time(8, i / 60, i % 60)
                  .speed(20 + i * 7 % 120)
                  .course(i * 13 % 360)
                  .trian(150 + i * 3)
                  .alt(180 + i)
                  .lon(17.1f + 0.001f * float(i))
                  .lat(48.1f + 0.0005f * float(i))
                  .new_trip(i == 0)
                  .priv(i == records - 1),
              0x78563412u + uint32_t(i / 4));
    }
    // Callers take the file's contents with bytes().
    return f;
}

// Six seeds: a keyed and a plain twelve-record day, the keyed one cut ten bytes short, the plain
// one cut to its first 32 bytes, a damaged file, and empty input.
Seeds day_file_seeds() {
    const std::string keyed = day(kMarkerWithKey, 12).bytes();
    const std::string plain = day(kMarkerImported, 12).bytes();
    DayFileWriter damaged(kMarkerWithKey);
    // A fix at 25:61:61 with speed 251, which no real clock or record holds, followed by a lone
    // word and two raw bytes after the fix.
    damaged.add(fix(1, 1, 2010).time(25, 61, 61).speed(251), 1).word(0x12345678u).raw("\x01\x02");
    return {keyed, plain, keyed.substr(0, keyed.size() - 10), plain.substr(0, 32), damaged.bytes(), ""};
}

// Two day files: the first one's length in two bytes, then both.
std::string two_days(std::string_view first, std::string_view second) {
    // Matches the ledger_import target, which reads the first file's length as byte0 | byte1 << 8:
    // a 300-byte first file gives 0x2C then 0x01. Only bits 0 to 15 of the length survive, so a
    // first file over 65535 bytes would be read with a shorter length.
    std::string out;
    out += static_cast<char>(first.size() & 0xFF);
    out += static_cast<char>(first.size() >> 8);
    out += first;
    out += second;
    return out;
}

// Four pairs: keyed days of the fifteenth and sixteenth; a plain fifteenth with a night trip; an
// empty first file with a full sixteenth; and the first 40 bytes of the fifteenth followed by the
// whole fifteenth.
Seeds ledger_import_seeds() {
    const std::string fifteenth = day(kMarkerWithKey, 12).bytes();
    const std::string sixteenth = day(kMarkerWithKey, 12, 16).bytes();
    // A trip of the sixteenth that went on past midnight into the seventeenth.
    DayFileWriter night(kMarkerImported);
    night.add(fix(16, 3, 2009).time(23, 58, 0).speed(60).trian(900).lat(48.1f).lon(17.1f).new_trip(true), 0);
    night.add(fix(17, 3, 2009).time(0, 4, 0).speed(60).trian(900).lat(48.2f).lon(17.2f), 0);
    // In the last pair the second file, which the target writes as the sixteenth's day file, holds
    // records dated the fifteenth.
    return {two_days(fifteenth, sixteenth), two_days(day(kMarkerImported, 12).bytes(), night.bytes()),
            two_days("", sixteenth), two_days(fifteenth.substr(0, 40), fifteenth)};
}

// Saves default Settings to a file in the temporary folder and reads it back, removing the file
// before so an earlier leftover is never read, and after so none stays behind.
std::string settings_text() {
    const std::string path = std::filesystem::temp_directory_path() / "tripdesk-seed-settings.ini";
    std::filesystem::remove(path);
    app::save_settings_file(path, app::Settings{}, [](const std::string&) { return false; });
    std::string text = read_whole_file(path);
    std::filesystem::remove(path);
    return text;
}

// Each seed is a section, a key, a value and then the file text, joined by NUL.
Seeds ini_file_seeds() {
    const std::string settings = settings_text();
    return {
        nul_joined({"FRM_MAIN", "Koeficient", "1.05", settings}),
        nul_joined({"PROXY", "Server", "  proxy.local  ", "; comment\r\n[proxy]\r\nserver = \"a\"\r\n"}),
        nul_joined({"SMTP", "Heslo", "\"quoted\"", "\xEF\xBB\xBF[smtp]\nHeslo='x'\nbroken line\n[smtp]\nheslo=2\n"}),
    };
}

// The saved defaults, and hand-written text with a decimal comma, a $-prefixed number, a day 31 in
// February and a 0x-prefixed number.
Seeds settings_file_seeds() {
    const std::string settings = settings_text();
    return {settings, "[FRM_MAIN]\r\nKoeficient=1,5\r\nFormTop=$1F\r\nCalenSelDate=31.02.2009\r\n[SMTP]\r\nPort=0x19\r\n"};
}

// The leading byte is the unreadable mask of the setting_lists target: 0x04 sets bit 2, so only
// the third CAR_LIST entry has no value, and since CAS_OKNO takes the inverted mask 0xFB, every
// window but the third, X=, has none. With mask 0 every car entry is readable and every window
// unreadable.
Seeds setting_lists_seeds() {
    return {
        std::string(1, '\x04') +
            "[CAR_LIST]\r\n0123456789=BA123AB,Škoda Octavia\r\n0000000042=žilina 1,Dodávka\r\n"
            "0000000043=bez čiarky\r\n[CAS_OKNO]\r\nRano=06:00:00 12:00:00\r\nVecer=12:00:00 24:00:00\r\nX=\r\n",
        std::string(1, '\0') + "[CAR_LIST]\n[CAS_OKNO]\nA=ôô:ôô:ôô 01:02:03\n",
    };
}

// Each place is five words: its id counting up from kFirstPlaceId, a zero, longitude, latitude and
// another zero; place i lies at 17.1 + 0.1i, 48.1 + 0.05i.
Seeds place_catalogue_seeds() {
    DayFileWriter map(0);  // the words only; the header is cut off below
    for (int i = 0; i < 6; ++i) {
        map.word(uint32_t(kFirstPlaceId + i)).word(0);
        map.word(word_from_float(17.1f + 0.1f * float(i))).word(word_from_float(48.1f + 0.05f * float(i))).word(0);
    }
    // Only the words are kept: the first kHeaderBytes bytes the writer puts before them are
    // dropped.
    const std::string map_bytes = map.bytes().substr(kHeaderBytes);
    std::string names;
    for (const char* n : {"Bratislava", "  Trnava ", "\xAE" "ilina", "Ko\x9Aice - Juh", "Nitra"}) {
        // Each name takes a 35-byte record: its length in the first byte, then the name, then
        // spaces to the end; one name begins with a byte above 0x7F and one has spaces around it.
        std::string record(35, ' ');
        record[0] = char(std::strlen(n));
        std::memcpy(record.data() + 1, n, std::strlen(n));
        names += record;
    }
    // The first byte sets how many 20-byte entries the map takes.
    return {std::string(1, '\x06') + map_bytes + names, std::string(1, '\x02') + map_bytes.substr(0, 47) + "\x01x"};
}

// Three entries of three words each, the third all 0xFFFFFFFF, then two more words; the seeds are
// these bytes, only their first four, and empty input.
Seeds eeprom_seeds() {
    DayFileWriter w(0);
    w.word(11).word(encode_time(7, 3, 14, 9, 30, 0)).word(382000);
    w.word(0x56341200u).word(encode_time(7, 3, 16, 7, 45, 0)).word(125500);
    w.word(0xFFFFFFFFu).word(0xFFFFFFFFu).word(0xFFFFFFFFu);
    w.word(0x11).word(0);
    const std::string bytes = w.bytes().substr(28);  // the header word, then the entries
    return {bytes, bytes.substr(0, 4), ""};
}

// A line made by format_image_info itself, one whose lines end in \n, \r and \r\n, and one with
// bytes above 0x7F and CRLF ends.
Seeds image_info_seeds() {
    return {
        app::format_image_info({"BA-123AB", "1,917,888 KB", "1,921,024 KB", "-1234567890", "FAT"}),
        "KE-999ZZ\n100 KB\r200 KB\r\n42",
        "\x8Ailina\r\n\xFE\r\n",
    };
}

// A CSV dump of tagged NMEA sentences: a header line, fixes five and forty seconds apart, a row
// tagged "!!!", a GPGGA row, a southern and western fix at 23:59:59 and the next at 00:00:01 of
// the following date.
Seeds dump_conversion_seeds() {
    const std::string dump =
        "Tag,$GPRMC,UTC(hhmmss.sss),A,Latitude,N/S,Longitude,E/W,Speed(knots),Course(degrees),Date(ddmmyy),,\r\n"
        "---,$GPRMC,080000.000,A,4808.1234,N,01706.5432,E,12.5,45.0,150309,,,A*6C\r\n"
        "---,$GPRMC,080005.000,A,4808.2234,N,01706.6432,E,13.5,47.0,150309,,,A*6C\r\n"
        "!!!,$GPRMC,080040.000,A,4808.3234,N,01706.7432,E,0.0,0.0,150309,,,A*6C\r\n"
        "---,$GPGGA,080040.000,4808.3234,N,01706.7432,E,1,09,0.9,180.0,M,,,,*00\r\n"
        "---,$GPRMC,235959.000,A,4808.4234,S,01706.8432,W,50.0,180.0,150309,,,A*6C\r\n"
        "---,$GPRMC,000001.000,A,4808.5234,N,01706.9432,E,55.0,181.0,160309,,,A*6C\r\n";
    // The target reads a leading byte before the text: 0, 3 and 1 here, the last followed by
    // nothing but a header word.
    return {std::string(1, '\0') + dump, std::string(1, '\x03') + dump, std::string(1, '\x01') + "Tag\n"};
}

// A serial-number text and a firmware file name joined by NUL; the third gives two letters in
// place of a serial number.
Seeds identification_seeds() {
    return {
        nul_joined({"SN:1234567890123456HC0B", "MARVEK7_FW2.15C.bin"}),
        nul_joined({"SN:0000000000000000HG10", "FW_HG1B"}),
        nul_joined({"XY", "tracker.bin"}),
    };
}

// 1500 bytes of char(i * 7 + 3), wrapping past 255, so neighbouring bytes always differ; then its
// first 1024 bytes, and 4096 bytes of 0xFF.
Seeds firmware_image_seeds() {
    std::string image(1500, '\0');
    for (size_t i = 0; i < image.size(); ++i) image[i] = char(i * 7 + 3);
    return {image, image.substr(0, 1024), std::string(4096, '\xFF')};
}

// A well-formed file, a copy with byte 100 flipped by XOR 0x5A, and its first 65535 bytes, which
// is the whole file if it is no longer.
Seeds devlib_firmware_seeds() {
    const tripdesk::testing::FirmwareFile f = tripdesk::testing::make_firmware(0x1A);
    std::string bad_sum = f.file;
    // Needs a file of more than 100 bytes.
    bad_sum[100] ^= 0x5A;
    return {f.file, bad_sum, f.file.substr(0, 65535)};
}

Seeds dbf_table_seeds() {
    return {nul_joined({"BA123AB", fuzz::sample_table_image(3)}), nul_joined({"12.5", fuzz::sample_table_image(0, 0x1F)}),
            nul_joined({"T", fuzz::sample_table_image(1, 0x00)})};
}

// Two indexes over table JAZDY, one with every sample tag and one with only the first two, so the
// sample needs at least two tags. Each skeleton is rebuilt with the keys TagKeys expects from the
// sample table, the same rebuild mdx_file_fuzz reads back.
Seeds mdx_file_seeds() {
    const dbase::DbfTable& table = fuzz::sample_table();
    Seeds seeds;
    std::vector<dbase::testing::TagSpec> all;
    for (const fuzz::SampleTag& t : fuzz::sample_tags())
        all.emplace_back(t.name, t.expression, t.key_type, t.key_length, t.unique, t.descending, t.for_expression);
    for (const auto& tags : {all, std::vector<dbase::testing::TagSpec>(all.begin(), all.begin() + 2)}) {
        const dbase::MdxFile skeleton("seed", dbase::testing::index_skeleton("JAZDY", table.driver().id(), tags));
        std::vector<std::vector<dbase::MdxEntry>> entries;
        // One list of entries per tag, in the skeleton's tag order, since rebuilt pairs them by
        // position.
        for (const dbase::MdxTag& tag : skeleton.tags()) entries.push_back(dbase::TagKeys(tag, table, "seed").expected(table));
        seeds.push_back(skeleton.rebuilt(entries, {2026, 12, 10}));
    }
    return seeds;
}

// Every sample tag's key expression and FOR expression where it has one, then hand-written
// expressions using IIF, $, .OR., an alias with ->, a shortened function name, # and .NOT.
Seeds expression_seeds() {
    Seeds seeds;
    for (const fuzz::SampleTag& t : fuzz::sample_tags()) {
        seeds.push_back(t.expression);
        if (!t.for_expression.empty()) seeds.push_back(t.for_expression);
    }
    for (const char* e : {"IIF(PRIV, STR(KM,9,1), LEFT(POZN,9))", "SPZ $ \"BA\" .OR. DATUM > DATUM - 30",
                          "VAL(SUBSTR(POZN,7,5)) + 1 >= KM", "jazdy->SPZ = 'KE999ZZ'", "RIGHT(UPPE(POZN),3) <> \"ABC\"",
                          "DTOS(DATUM + 1)", ".NOT. DELETED() .AND. KM # 0"})
        seeds.push_back(e);
    return seeds;
}

// An OK reply with numeric and named entity references, a quota reply cut off before its closing
// tags, and an empty formatted_address.
Seeds geocoder_reply_seeds() {
    return {
        "<?xml version=\"1.0\"?><GeocodeResponse><status>OK</status><result><formatted_address>"
        "Hlavn&#225; 1, 811 01 Bratislava &amp; okolie</formatted_address></result></GeocodeResponse>",
        "<GeocodeResponse>\r\n<status>OVER_QUERY_LIMIT</status>\r\n<error_message>\"quota\"</error_message>",
        "<formatted_address></formatted_address>",
    };
}

// The token and host match those of page_request_fuzz: a GET of a percent-encoded name, a HEAD, an
// HTTP/1.0 request with a lower-case host header and an encoded slash in its name, and a POST to
// another Host without the token.
Seeds page_request_seeds() {
    return {
        "GET /0123456789abcdef0123456789abcdef/BA%201_150309.html HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"
        "User-Agent: x\r\nAccept: */*",
        "HEAD /0123456789abcdef0123456789abcdef/leaflet.js HTTP/1.1\r\nHost: 127.0.0.1:8080",
        "GET /0123456789abcdef0123456789abcdef/..%2Fsecret HTTP/1.0\r\nhost:127.0.0.1:8080",
        "POST /x HTTP/1.1\r\nHost: evil.example",
    };
}

// A device-code reply whose interval is a string, a token reply, an error whose description holds
// escaped control characters, and an array that is no object.
Seeds oauth_reply_seeds() {
    return {
        "{\"device_code\":\"d\",\"user_code\":\"WDJB-MJHT\",\"verification_uri\":\"https://x/verify\","
        "\"expires_in\":900,\"interval\":\"5\"}",
        "{\"access_token\":\"a\",\"refresh_token\":\"r\",\"expires_in\":3600}",
        "{\"error\":\"invalid_client\",\"error_description\":\"\\u001b[2Junknown\\u0007\"}",
        "[1,{\"a\":null}]",
    };
}

// Small MBTiles packs (512-byte pages): tiles in a table, tiles in a view over
// deduplicated images as many packs store them, a credit in markup, and a
// pack without metadata whose values have the wrong types.
Seeds mbtiles_seeds() {
    // Turns bytes into a SQLite blob literal, two lowercase hex digits per byte: "\x89P" gives
    // X'8950'.
    const auto blob = [](std::string_view bytes) {
        std::string hex = "X'";
        for (const char c : bytes) hex += c_format("%02x", static_cast<unsigned char>(c));
        return hex + "'";
    };
    // A 1x1 PNG's signature and header, and the frame of an empty JPEG.
    static constexpr char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\x0d" "IHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90\x77\x53\xde";
    static constexpr char kJpeg[] = "\xff\xd8\xff\xe0\0\x10" "JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xff\xd9";
    // The explicit length keeps the embedded NUL bytes a char pointer would stop at; sizeof - 1
    // drops the terminating NUL.
    const std::string png = blob(std::string_view(kPng, sizeof kPng - 1));
    const std::string jpeg = blob(std::string_view(kJpeg, sizeof kJpeg - 1));
    const std::string schemas[] = {
        "CREATE TABLE metadata (name TEXT, value TEXT);"
        "INSERT INTO metadata VALUES ('name', 'pack'), ('format', 'png'),"
        " ('attribution', '<a href=\"https://maps.example/\">&copy; Pack makers</a> &amp; friends');"
        "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
        "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);"
        "INSERT INTO tiles VALUES (0, 0, 0, " + png + "), (1, 0, 1, " + jpeg + "), (1, 1, 0, " + png + ");",

        "CREATE TABLE metadata (name TEXT, value TEXT);"
        "INSERT INTO metadata VALUES ('attribution', '&#169; Dedup &lt;maps&gt;');"
        "CREATE TABLE map (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_id TEXT);"
        "CREATE TABLE images (tile_data BLOB, tile_id TEXT);"
        "CREATE VIEW tiles AS SELECT map.zoom_level AS zoom_level, map.tile_column AS tile_column,"
        " map.tile_row AS tile_row, images.tile_data AS tile_data FROM map JOIN images ON images.tile_id = map.tile_id;"
        "INSERT INTO images VALUES (" + png + ", 'a'), (" + jpeg + ", 'b');"
        "INSERT INTO map VALUES (0, 0, 0, 'a'), (2, 1, 2, 'b'), (2, 3, 0, 'a');",

        "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, tile_data BLOB);"
        "INSERT INTO tiles VALUES (0, 0, 0, " + jpeg + "), (1, '1', '1', NULL), (2, 0, 3, 'text');",
    };
    Seeds seeds;
    // The process id keeps runs of make_seeds in separate processes off one another's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tripdesk-mbtiles-seed-" + std::to_string(::getpid()))).string();
    for (const std::string& schema : schemas) {
        // Each schema starts from no file, so the database is created fresh, not added to the last
        // pack.
        std::filesystem::remove(path);
        {
            // The block closes the database before the file is read, so what it wrote is in the
            // file.
            store::Database db(path, store::Database::Mode::read_write_create, 1000);
            // The page size only applies while the database is still empty, so it is set before
            // the schema; DELETE journaling removes the rollback journal after each transaction.
            db.exec("PRAGMA page_size = 512; PRAGMA journal_mode = DELETE;");
            db.exec(schema);
        }
        seeds.push_back(read_whole_file(path));
    }
    std::filesystem::remove(path);
    return seeds;
}

}  // namespace

// Exit code 2 for a wrong argument count, 1 for any exception, 0 when every target is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUTDIR\n");
        return 2;
    }
    // Each key is a folder name under OUTDIR; the map walks them in name order.
    const std::map<std::string, std::function<Seeds()>> targets = {
        {"day_file", day_file_seeds},
        {"ini_file", ini_file_seeds},
        {"settings_file", settings_file_seeds},
        {"setting_lists", setting_lists_seeds},
        {"place_catalogue", place_catalogue_seeds},
        {"eeprom", eeprom_seeds},
        {"image_info", image_info_seeds},
        {"dump_conversion", dump_conversion_seeds},
        {"identification", identification_seeds},
        {"firmware_image", firmware_image_seeds},
        {"devlib_firmware", devlib_firmware_seeds},
        {"dbf_table", dbf_table_seeds},
        {"mdx_file", mdx_file_seeds},
        {"expression", expression_seeds},
        {"geocoder_reply", geocoder_reply_seeds},
        {"page_request", page_request_seeds},
        {"oauth_reply", oauth_reply_seeds},
        {"mbtiles", mbtiles_seeds},
        {"ledger_import", ledger_import_seeds},
    };
    try {
        for (const auto& [name, make] : targets) {
            const std::string folder = std::string(argv[1]) + "/" + name;
            std::filesystem::create_directories(folder);
            // An exception from any maker ends the whole run, leaving the folders already written.
            const Seeds seeds = make();
            // Seeds are named seed-0, seed-1 and on in the order their maker returns them; an
            // empty seed becomes an empty file.
            for (size_t i = 0; i < seeds.size(); ++i)
                write_file_atomically(folder + "/seed-" + std::to_string(i), seeds[i]);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
