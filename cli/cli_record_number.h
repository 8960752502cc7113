#pragma once
// A record number given on the command line (--record, --at).
#include <charconv>
#include <string>

#include "cli/command.h"

namespace tripdesk::cli {

// A whole number of at least 1; a usage error naming `option` otherwise.
inline int record_number(const std::string& text, const char* option = "--record") {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1)
        throw UsageError{std::string(option) + " needs a record number from 1"};
    return value;
}

}  // namespace tripdesk::cli
