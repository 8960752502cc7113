#pragma once
// Text from the data (the vehicle label comes from a volume label or a card
// image's info file) as XML character data that keeps the document
// well-formed whatever the bytes: markup characters escaped, bytes that are
// not UTF-8 replaced by U+FFFD, control characters that XML 1.0 forbids
// dropped.
#include <string>
#include <string_view>

namespace tripdesk::gpx {

void append_xml_text(std::string& out, std::string_view text);

}  // namespace tripdesk::gpx
