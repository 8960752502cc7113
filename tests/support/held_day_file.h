#pragma once
// A day file whose reading the test holds up: a named pipe in the file's
// place. A reader opening it waits until the test releases the day's bytes,
// so a test knows a read is under way and decides when it ends, without
// racing the clock.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace tripdesk::testing {

class HeldDayFile {
public:
    explicit HeldDayFile(std::string path) : path_(std::move(path)) {
        if (::mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + path_);
    }
    ~HeldDayFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    HeldDayFile(const HeldDayFile&) = delete;
    HeldDayFile& operator=(const HeldDayFile&) = delete;

    // Returns once a reader has opened the file, which then waits for release().
    void wait_for_reader() {
        while (fd_ < 0) {
            fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd_ < 0 && errno != ENXIO) throw std::runtime_error("cannot open the pipe " + path_);
            if (fd_ < 0) std::this_thread::yield();
        }
    }

    // Gives the waiting reader `bytes` (at most a pipe's buffer) and the file's end.
    void release(std::string_view bytes) {
        wait_for_reader();
        if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("cannot write the pipe " + path_);
        ::close(fd_);
        fd_ = -1;
    }

private:
    std::string path_;
    int fd_ = -1;
};

}  // namespace tripdesk::testing
