#pragma once
// Another program holding the database locked: a Python process with its
// own SQLite connection takes the lock, says so, and holds it until the
// object ends (the process is then stopped).
#include <stdexcept>
#include <string>

#include "support/child_process.h"

namespace tripdesk::testing {

class DatabaseLock {
public:
    enum class Kind {
        exclusive,  // no other connection may read or write
        write,      // others read, no other may write
    };

    DatabaseLock(const std::string& path, Kind kind)
        : process_({"/usr/bin/python3", "-c", script(kind), path}, ChildProcess::Output::piped) {
        if (process_.first_line() != "locked") throw std::runtime_error("the lock on " + path + " was not taken");
    }

private:
    static std::string script(Kind kind) {
        const std::string take = kind == Kind::exclusive
                                     ? "c.execute('PRAGMA locking_mode=EXCLUSIVE'); c.execute('BEGIN EXCLUSIVE'); "
                                       "v = c.execute('PRAGMA user_version').fetchone()[0]; "
                                       "c.execute('PRAGMA user_version = %d' % v)"
                                     : "c.execute('BEGIN IMMEDIATE')";
        return "import sqlite3, sys, time\n"
               "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n" +
               take + "\nprint('locked', flush=True)\ntime.sleep(600)\n";
    }

    ChildProcess process_;
};

}  // namespace tripdesk::testing
