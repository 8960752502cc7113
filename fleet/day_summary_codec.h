#pragma once
// A day summary as the bytes the index keeps: little-endian fields in a fixed
// order behind a format number. Bytes of another format, or cut short, read
// as no summary, and the day file is read again.
#include <optional>
#include <string>
#include <string_view>

#include "fleet/day_summary.h"

namespace tripdesk::fleet {

std::string encode_day_summary(const DaySummary& day);
std::optional<DaySummary> decode_day_summary(std::string_view bytes);

// The options a summary depends on, as the index compares them.
std::string summary_options_text(const track::DayFileOptions& options, const SpeedingRule& rule);

}  // namespace tripdesk::fleet
