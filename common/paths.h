#pragma once
// Paths as the settings file and the cards give them: a backslash counts as a
// folder separator, as on Windows.
#include <string>
#include <string_view>

namespace tripdesk {

// s with every backslash turned into "/".
std::string with_slashes(std::string_view s);

// The folder with a trailing "/" (an empty folder gives "/").
std::string with_trailing_slash(std::string folder);

// `folder` and `name` joined with exactly one "/" between them; backslashes
// become "/". An empty folder gives the name alone.
std::string join_path(std::string_view folder, std::string_view name);

}  // namespace tripdesk
