/*
 * Checks the map-tile setting. is_tile_template accepts only an http or https address with a host
 * and {z}, {x} and {y} in any order, plus {s}, {r} and {key}. It refuses other placeholders, stray
 * braces, quotes, spaces, tags, line breaks and backslashes. is_no_map_tiles matches none in any
 * case with blanks around it, and effective_map_tiles turns a blank setting into the standard
 * template.
 */
#include "settings/map_tiles.h"

#include <gtest/gtest.h>

using namespace tripdesk::app;

TEST(MapTiles, TemplatesThePagesCanUse) {
    for (const char* good : {kStandardMapTiles, "https://{s}.tile.example.org/{z}/{x}/{y}{r}.png",
                             "http://127.0.0.1:8080/tiles/{z}/{y}/{x}.png?apikey={key}", "HTTPS://t.example/{x}{y}{z}"}) {
        EXPECT_TRUE(is_tile_template(good)) << good;
    }
    for (const char* bad : {
             "",
             "none",
             "tile.example.org/{z}/{x}/{y}.png",            // no scheme
             "ftp://tile.example.org/{z}/{x}/{y}.png",      // not the web
             "javascript:alert(1)//{z}{x}{y}",              // script
             "https:///{z}/{x}/{y}.png",                    // no host
             "https://t.example/{z}/{x}.png",               // no {y}
             "https://t.example/{z}/{x}/{y}/{id}.png",      // a placeholder the map library would not fill
             "https://t.example/{z}/{x}/{y.png",            // unclosed
             "https://t.example/{z}/{x}/{y}}.png",          // stray brace
             "https://t.example/{z}/{x}/{y}.png\" onerror=\"x",  // breaks out of an attribute
             "https://t.example/{z}/{x}/{y}.png <b>",
             "https://t.example/{z}/{x}/{y}.png\n",
             "https://t.example\\{z}\\{x}\\{y}.png",
         }) {
        EXPECT_FALSE(is_tile_template(bad)) << bad;
    }
}

TEST(MapTiles, NoneAndBlankSettings) {
    for (const char* none : {"none", "NONE", " None\t"}) EXPECT_TRUE(is_no_map_tiles(none)) << none;
    for (const char* other : {"", "non", "nonexistent", "no ne"}) EXPECT_FALSE(is_no_map_tiles(other)) << other;
    // Only a blank setting falls back to the standard tiles, and none is returned unchanged.
    EXPECT_EQ(effective_map_tiles("  "), kStandardMapTiles);
    EXPECT_EQ(effective_map_tiles("none"), "none");
    EXPECT_EQ(effective_map_tiles("https://t.example/{z}/{x}/{y}.png"), "https://t.example/{z}/{x}/{y}.png");
}
