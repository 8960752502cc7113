#pragma once
// SHA-256 of bytes as 64 lower-case hexadecimal digits: the ledger's chain
// and the fingerprints of the day files its trips were read from.
#include <string>
#include <string_view>

namespace tripdesk::store {

std::string sha256_hex(std::string_view bytes);

}  // namespace tripdesk::store
