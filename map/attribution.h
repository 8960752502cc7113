#pragma once
// Tile credits as the plain text a drawn map prints: the settings'
// `MapTilesAttribution` (markup for the map pages) and an offline pack's own.
#include <string>
#include <string_view>

namespace tripdesk::map {

// Tags dropped, the common entities (&copy; &amp; &lt; &gt; &quot; &#39;
// &nbsp; and numeric ones) decoded, runs of blanks made one.
std::string plain_attribution(std::string_view html);

// A credit that comes with a file (an offline pack's metadata): plain text as
// above, valid UTF-8 without control characters, and at most
// kMaxCreditCharacters characters (a cut one ends in "…"), so that whatever
// the file holds the map draws one line of it.
inline constexpr size_t kMaxCreditCharacters = 200;
std::string credit_line(std::string_view html);

}  // namespace tripdesk::map
