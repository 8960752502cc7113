/*
 * Checks how parse_converter_arguments turns the argument list the export builds into
 * ConverterArguments, and which lists it refuses with std::invalid_argument. The nine base
 * arguments are day file, vehicle label, page path, resolution, minimum stop, time offset in half
 * hours, two window bounds and map key. An optional "20BYTE" and an optional trio of tile
 * template, attribution and key may follow them. parse_window_bound and has_map_key are also
 * tested on their own.
 */
#include "mapweaver/converter_arguments.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "settings/map_tiles.h"

using namespace tripdesk::mapweaver;
using Args = std::vector<std::string>;

namespace {
Args export_args() {
    return {"/card/150309.GPS", "BA-123AB", "/out/BA-123AB_150309.html", "500", "110", "2", "??:??:??", "??:??:??", "???"};
}
}  // namespace

TEST(ConverterArguments, ReadsTheListTheExportBuilds) {
    ConverterArguments a = parse_converter_arguments(export_args());
    EXPECT_EQ(a.day_file, "/card/150309.GPS");
    EXPECT_EQ(a.vehicle_label, "BA-123AB");
    EXPECT_EQ(a.page_path, "/out/BA-123AB_150309.html");
    EXPECT_EQ(a.resolution_units, 500);
    EXPECT_EQ(a.min_stop_s, 110);
    EXPECT_EQ(a.time_off_half_hours, 2);
    EXPECT_FALSE(a.window_start_s || a.window_end_s);
    EXPECT_FALSE(a.force20byte);
    EXPECT_FALSE(has_map_key(a.map_key));
    // With no tile arguments, the standard template is used and needs a referer.
    EXPECT_EQ(a.tiles.url_template, tripdesk::app::kStandardMapTiles);
    EXPECT_TRUE(a.tiles.needs_referer);

    Args with = export_args();
    // -24 half hours (twelve hours back) is accepted, while the rejection test shows 49 is
    // refused.
    with[5] = "-24";
    with[6] = "12:00:00";
    // "24:00:00" parses to 86400, so a window can reach the end of the day.
    with[7] = "24:00:00";
    // Spaces around the key do not stop it from counting.
    with[8] = " AIzaKey ";
    with.push_back("20BYTE");
    a = parse_converter_arguments(with);
    EXPECT_EQ(a.time_off_half_hours, -24);
    EXPECT_EQ(a.window_start_s, 43200);
    EXPECT_EQ(a.window_end_s, 86400);
    EXPECT_TRUE(has_map_key(a.map_key));
    EXPECT_TRUE(a.force20byte);

    // The tile source follows, with or without 20BYTE before it.
    for (const bool force20byte : {false, true}) {
        Args tiles = export_args();
        if (force20byte) tiles.push_back("20BYTE");
        // A template given as arguments is marked as needing no referer, unlike the standard one.
        tiles.insert(tiles.end(), {"https://t.example/{z}/{x}/{y}.png?k={key}", "© T", "K1"});
        a = parse_converter_arguments(tiles);
        EXPECT_EQ(a.force20byte, force20byte);
        EXPECT_EQ(a.tiles.url_template, "https://t.example/{z}/{x}/{y}.png?k={key}");
        EXPECT_EQ(a.tiles.attribution, "© T");
        EXPECT_EQ(a.tiles.key, "K1");
        EXPECT_FALSE(a.tiles.needs_referer);
    }
    Args none = export_args();
    // "none" as the template gives an empty url_template.
    none.insert(none.end(), {"none", "", ""});
    EXPECT_TRUE(parse_converter_arguments(none).tiles.url_template.empty());
}

TEST(ConverterArguments, RejectsWhatItCannotUse) {
    const std::vector<std::pair<size_t, std::string>> bad = {
        {3, "fifty"}, {3, "-1"}, {4, "1.5"}, {5, "49"}, {6, "25:00:00"}, {7, "12:60:00"}, {6, "??:??"}, {0, ""}, {2, ""},
    };
    for (const auto& [index, value] : bad) {
        Args args = export_args();
        args[index] = value;
        EXPECT_THROW(parse_converter_arguments(args), std::invalid_argument) << index << " = " << value;
    }
    Args extra = export_args();
    extra.push_back("24BYTE");
    // A tenth argument other than "20BYTE" is refused.
    EXPECT_THROW(parse_converter_arguments(extra), std::invalid_argument);
    // Eight arguments, one short of the base list.
    EXPECT_THROW(parse_converter_arguments(Args(8, "1")), std::invalid_argument);
    // The three tile arguments come together; a template the page cannot use is refused.
    Args two_tile_args = export_args();
    two_tile_args.insert(two_tile_args.end(), {"none", ""});
    // The tile arguments come as a full trio or not at all.
    EXPECT_THROW(parse_converter_arguments(two_tile_args), std::invalid_argument);
    Args bad_template = export_args();
    bad_template.insert(bad_template.end(), {"https://t.example/{z}/{x}.png", "", ""});
    EXPECT_THROW(parse_converter_arguments(bad_template), std::invalid_argument);
    Args no_20byte = export_args();
    no_20byte.insert(no_20byte.end(), {"21BYTE", "none", "", ""});
    // "21BYTE" in the tenth place of a thirteen-argument list is refused like any other word
    // there.
    EXPECT_THROW(parse_converter_arguments(no_20byte), std::invalid_argument);
}

TEST(ConverterArguments, WindowBounds) {
    // The hour may have one digit and the seconds may be left off, so "7:05" gives 25500.
    const std::vector<std::pair<std::string, std::optional<int>>> good = {
        {"??:??:??", std::nullopt}, {"00:00:00", 0}, {"07:05:09", 7 * 3600 + 5 * 60 + 9},
        {"7:05", 7 * 3600 + 300},   {"24:00:00", 86400},
    };
    for (const auto& [text, seconds] : good) EXPECT_EQ(parse_window_bound(text), seconds) << text;
    // Refused: empty text, a moment past 24:00:00, trailing text, an empty field, three-digit
    // hours, letters and a fourth field.
    for (const char* text : {"", "24:00:01", "12:00:00x", "12::00", "123:00:00", "ab:cd:ef", "12:00:00:00"}) {
        EXPECT_THROW(parse_window_bound(text), std::invalid_argument) << text;
    }
}

TEST(ConverterArguments, OnlyARealKeyCounts) {
    for (const char* key : {"", "   ", "???"}) EXPECT_FALSE(has_map_key(key)) << '"' << key << '"';
    EXPECT_TRUE(has_map_key("AIzaSyExample"));
}
