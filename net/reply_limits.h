#pragma once
// How much of a server's reply the program reads: enough for any honest
// reply of its kind, little enough that a hostile or broken server cannot
// fill the memory or the terminal.
#include <cstddef>
#include <string>

namespace tripdesk::net {

// A web service's answer in JSON or XML (the sign-in service, the geocoder).
inline constexpr size_t kServiceReplyLimit = size_t{1} << 20;
// A map tile's image: a few dozen kilobytes; anything near this is no tile.
inline constexpr size_t kTileReplyLimit = size_t{4} << 20;

// "odpoveď servera je väčšia ako 1 MiB" for a cut reply.
std::string reply_too_large_text(size_t limit);

}  // namespace tripdesk::net
