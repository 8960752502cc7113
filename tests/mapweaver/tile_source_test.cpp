/*
 * Checks the helpers that turn the converter's tile arguments into a TileSource. They decide which
 * URLs need a Referer, reduce an attribution to text plus plain links, and check and encode the
 * template, attribution and key.
 */
#include "mapweaver/tile_source.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "settings/map_tiles.h"

using namespace tripdesk::mapweaver;

// Only a host equal to tile.openstreetmap.org or below it counts, in any letter case and with a
// port. A longer host that ends elsewhere, a different leftmost label, the name in a query string
// or a bare address do not count.
TEST(TileSource, OnlyOpenStreetMapsStandardServersNeedAReferer) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {tripdesk::app::kStandardMapTiles, true},
        {"https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png", true},
        {"https://A.Tile.OpenStreetMap.org:443/{z}/{x}/{y}.png", true},
        {"https://tile.openstreetmap.org.example.net/{z}/{x}/{y}.png", false},
        {"https://notile.openstreetmap.org/{z}/{x}/{y}.png", false},
        {"https://tiles.example.net/{z}/{x}/{y}.png?tile.openstreetmap.org", false},
        {"http://127.0.0.1:8080/{z}/{x}/{y}.png", false},
    };
    for (const auto& [url, needs] : cases) EXPECT_EQ(needs_referer(url), needs) << url;
}

// Only an anchor with a single href to an http or https address survives. Its & is written as
// &amp; and a missing </a> is added. Numeric entities stay, while a bare & or an entity without a
// semicolon is escaped. Everything else, nested anchors and stray closing tags included, becomes
// text.
TEST(TileSource, AttributionKeepsLinksAndEntitiesButNoMarkup) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {tripdesk::app::kStandardMapTilesAttribution, tripdesk::app::kStandardMapTilesAttribution},
        {"© Example & Co", "© Example &amp; Co"},
        {"&#169; &#xA9; &copy &;", "&#169; &#xA9; &amp;copy &amp;;"},
        {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"<a href=\"javascript:alert(1)\">x</a>", "&lt;a href=&quot;javascript:alert(1)&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"https://e.example/\" onclick=\"x\">x</a>",
         "&lt;a href=&quot;https://e.example/&quot; onclick=&quot;x&quot;&gt;x&lt;/a&gt;"},
        {"<a href=\"https://e.example/?a=1&amp;b=<2>\">x", "&lt;a href=&quot;https://e.example/?a=1&amp;b=&lt;2&gt;&quot;&gt;x"},
        {"<a href=\"https://e.example/?a=1&b=2\">x", "<a href=\"https://e.example/?a=1&amp;b=2\">x</a>"},
        {"</a> <a href=\"http://a.example\"><a href=\"http://b.example\">y</a></a>",
         "&lt;/a&gt; <a href=\"http://a.example\">&lt;a href=&quot;http://b.example&quot;&gt;y</a>&lt;/a&gt;"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(safe_attribution(in), out) << in;
}

TEST(TileSource, FromTheConvertersArguments) {
    // The word none is matched after trimming and in any letter case, and the other two arguments
    // are then ignored.
    const TileSource none = tile_source(" NONE ", "ignored", "k");
    EXPECT_TRUE(none.url_template.empty());

    const TileSource custom = tile_source("https://t.example/{z}/{x}/{y}.png?key={key}", "<i>T</i>", "a b&c");
    EXPECT_EQ(custom.url_template, "https://t.example/{z}/{x}/{y}.png?key={key}");
    EXPECT_EQ(custom.attribution, "&lt;i&gt;T&lt;/i&gt;");
    EXPECT_EQ(custom.key, "a%20b%26c");
    EXPECT_FALSE(custom.needs_referer);
    EXPECT_TRUE(standard_tile_source().needs_referer);

    // The message never repeats the template: the user may have put a key into it.
    try {
        // A template without {y} is refused with invalid_argument.
        tile_source("https://t.example/{z}/{x}.png?key=SECRET123", "", "");
        FAIL() << "accepted a template without {y}";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(std::string(e.what()).find("SECRET123"), std::string::npos) << e.what();
    }
}
