/*
 * Keeps the status log as Slovak lines. append_raw splits received bytes on CR, LF or CR LF, while
 * add_line and append drop any pending CR.
 */
#include "device/status_log.h"

namespace tripdesk::device {

void LineLog::add_line(const Text& text) {
    lines_.push_back(text.slovak());
    after_cr_ = false;
}

void LineLog::append(const Text& text) {
    after_cr_ = false;
    if (lines_.empty()) lines_.emplace_back();
    lines_.back() += " " + text.slovak();
}

void LineLog::append_raw(const std::string& text) {
    if (lines_.empty()) lines_.emplace_back();
    for (const char c : text) {
        // after_cr_ survives between calls, so "a\r" followed by "\nb" still gives just "a" and
        // "b".
        const bool second_half_of_crlf = c == '\n' && after_cr_;
        after_cr_ = c == '\r';
        if (second_half_of_crlf) continue;
        if (c == '\n' || c == '\r') {
            lines_.emplace_back();
        } else {
            lines_.back() += c;
        }
    }
}

std::string LineLog::text() const {
    std::string out;
    for (const auto& line : lines_) out += line + "\n";
    return out;
}

}  // namespace tripdesk::device
