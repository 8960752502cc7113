/*
 * Renders a Text in Slovak by filling each template's "%s" in order with its parts, each part
 * rendered first.
 */
#include "common/text.h"

namespace tripdesk {

Text Text::plain(std::string value) {
    Text text;
    text.value_ = std::move(value);
    return text;
}

std::string Text::slovak() const {
    if (!id_) return value_;
    std::vector<std::string> filled;
    filled.reserve(parts_.size());
    for (const Text& part : parts_) filled.push_back(part.slovak());
    return with_parts(id_->slovak, filled);
}

std::string with_parts(std::string_view text, std::span<const std::string> parts) {
    constexpr std::string_view kVaries = "%s";
    std::string out;
    size_t next = 0;
    for (size_t cut = text.find(kVaries); cut != std::string_view::npos; cut = text.find(kVaries)) {
        out.append(text.substr(0, cut));
        if (next < parts.size()) out += parts[next++];
        // Only the rest of the template is searched, so a "%s" inside an inserted part stays as it
        // is; "File %s of %s" with the single part "a" gives "File a of ".
        text.remove_prefix(cut + kVaries.size());
    }
    out.append(text);
    return out;
}

}  // namespace tripdesk
