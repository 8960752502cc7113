#pragma once
// A time limit on the statements of one connection, for database files that
// come from elsewhere (an offline tile pack): a view in such a file may never
// end (a recursive query without a bound), and a program must not wait for it
// for ever. A statement that runs past the limit stops with SQLite's
// "interrupted" (a SqliteError from step()).
#include <chrono>

#include "store/database.h"

namespace tripdesk::store {

class TimeLimit {
public:
    // Watches every statement of `db` from now on; the limit runs from each
    // restart().
    TimeLimit(Database& db, std::chrono::milliseconds limit);
    ~TimeLimit();  // stops watching
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

    // The next statement has the whole limit again.
    void restart();

private:
    static int past_deadline(void* self);

    Database& db_;
    std::chrono::milliseconds limit_;
    std::chrono::steady_clock::time_point deadline_;
};

}  // namespace tripdesk::store
