#include "store/time_limit.h"

#include <sqlite3.h>

namespace tripdesk::store {

namespace {

// SQLite asks after this many of its virtual machine's steps: often enough
// to stop within a few milliseconds of the deadline, seldom enough to cost
// nothing a tile lookup would notice.
constexpr int kStepsBetweenChecks = 10000;

}  // namespace

TimeLimit::TimeLimit(Database& db, std::chrono::milliseconds limit) : db_(db), limit_(limit) {
    restart();
    sqlite3_progress_handler(db_.handle(), kStepsBetweenChecks, past_deadline, this);
}

TimeLimit::~TimeLimit() { sqlite3_progress_handler(db_.handle(), 0, nullptr, nullptr); }

void TimeLimit::restart() { deadline_ = std::chrono::steady_clock::now() + limit_; }

int TimeLimit::past_deadline(void* self) {
    const auto* limit = static_cast<const TimeLimit*>(self);
    return std::chrono::steady_clock::now() > limit->deadline_ ? 1 : 0;
}

}  // namespace tripdesk::store
