#include "common/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <system_error>

#include "common/io_error.h"

namespace tripdesk {

bool is_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void create_folders(const std::string& folder) {
    if (folder.empty() || is_folder(folder)) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw IoError(folder + ": " + ec.message());
}

bool try_create_folders(const std::string& folder) {
    try {
        create_folders(folder);
        return true;
    } catch (const IoError&) {
        return false;
    }
}

void create_parent_folder(const std::string& file_path) {
    create_folders(std::filesystem::path(file_path).parent_path().string());
}

namespace {

// Reads fd into buffer until its end or until limit bytes are there, growing
// buffer as needed; buffer ends at the bytes read. A read error closes fd and
// throws IoError naming path.
void read_up_to(int fd, const std::string& path, std::string& buffer, size_t limit) {
    size_t used = 0;
    while (used < limit) {
        if (used == buffer.size()) buffer.resize(std::min(limit, std::max<size_t>(buffer.size() * 2, 64)));
        const ssize_t n = ::read(fd, buffer.data() + used, buffer.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            errno = err;
            throw_errno(path);
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    buffer.resize(used);
}

}  // namespace

void read_whole_file_into(const std::string& path, std::string& buffer) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw_errno(path);
    struct stat st {};
    const size_t expected = (::fstat(fd, &st) == 0 && st.st_size > 0) ? static_cast<size_t>(st.st_size) : 0;
    // One byte more than the size tells a file that grew from one that did not.
    buffer.resize(expected + 1);
    read_up_to(fd, path, buffer, std::numeric_limits<size_t>::max());
    ::close(fd);
}

std::string read_regular_file_start(const std::string& path, size_t limit) {
    // Not waiting in the open, should a pipe have taken the file's place.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw_errno(path);
    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        bytes.resize(std::min(limit, static_cast<size_t>(st.st_size) + 1));
        read_up_to(fd, path, bytes, limit);
    }
    ::close(fd);
    return bytes;
}

std::string read_whole_file(const std::string& path) {
    std::string bytes;
    read_whole_file_into(path, bytes);
    return bytes;
}

}  // namespace tripdesk
