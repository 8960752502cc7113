#include "export/mail/mail_notes.h"

#include <filesystem>
#include <system_error>

#include "common/ascii_case.h"
#include "common/file_system.h"
#include "common/paths.h"

namespace tripdesk::mail {

std::string find_note_file(const std::string& folder, const std::string& day_file_name) {
    namespace fs = std::filesystem;
    const std::string wanted = day_file_name.substr(0, 6) + ".TXT";
    if (const std::string exact = join_path(folder, wanted); is_file(exact)) return exact;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (equal_ignoring_case(name, wanted) && it->is_regular_file(ec)) return join_path(folder, name);
    }
    return {};
}

std::string joined_note_lines(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) {
            out += line;
            out += "\r\n";
        }
    }
    return out;
}

}  // namespace tripdesk::mail
