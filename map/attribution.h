#pragma once
// The tile credit of the settings (`MapTilesAttribution`, markup for the map
// pages) as the plain text a drawn map prints.
#include <string>
#include <string_view>

namespace tripdesk::map {

// Tags dropped, the common entities (&copy; &amp; &lt; &gt; &quot; &#39;
// &nbsp; and numeric ones) decoded, runs of blanks made one.
std::string plain_attribution(std::string_view html);

}  // namespace tripdesk::map
