#pragma once
// Runs the built converter with an argument list; its messages come in `err`.
#include <string>
#include <vector>

#include "support/run_program.h"

namespace tripdesk::mapweaver::testing {

inline std::string converter() { return std::string(TRIPDESK_BIN_DIR) + "/_gmaps/mapweaver"; }

// `converter_path`: a copy of the converter placed elsewhere (the tests of
// its installed files).
inline tripdesk::testing::CommandRun run_converter(const std::vector<std::string>& args,
                                                   const std::string& converter_path = converter()) {
    return tripdesk::testing::run_program(converter_path, args);
}

}  // namespace tripdesk::mapweaver::testing
