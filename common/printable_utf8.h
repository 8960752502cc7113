#pragma once
// Text that arrives from outside (a web service's reply) before it goes into
// a file a person reads: whatever the bytes were, the result is valid UTF-8
// that a spreadsheet shows as one line.
#include <string>
#include <string_view>

namespace tripdesk {

// Keeps well-formed UTF-8 characters; every byte that does not start or
// continue one (stray continuation bytes, overlong forms, surrogates, values
// past U+10FFFF, cut-off sequences) becomes U+FFFD. Control characters (C0
// including NUL, CR and LF, DEL and C1) are left out.
std::string printable_utf8(std::string_view bytes);

}  // namespace tripdesk
