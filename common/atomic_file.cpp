/*
 * Writes a file through a uniquely named temporary beside the target. The constructor creates and
 * opens it, and write or stream fill it. commit flushes, syncs, closes and renames it over the
 * target. The destructor deletes the temporary whenever commit did not finish. Renaming within one
 * folder replaces the target in a single step.
 */
#include "common/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/io_error.h"
#include "common/unique_file.h"

namespace tripdesk {

AtomicFile::AtomicFile(std::string path, std::optional<int> mode) : path_(std::move(path)) {
    // With a mode, the file is created 0600 and widened only afterwards, so it is never more open
    // than asked while written.
    const int fd = create_unique_file(path_ + ".tmp", mode ? 0600 : 0666, temp_path_);
    if (fd < 0) throw_errno(path_);
    // A file system without Unix permissions (a FAT card) refuses the
    // change; the file is written all the same.
    if (mode) ::fchmod(fd, static_cast<mode_t>(*mode));
    file_ = ::fdopen(fd, "wb");
    if (!file_) {
        ::close(fd);
        ::unlink(temp_path_.c_str());
        throw_errno(path_);
    }
    std::setvbuf(file_, nullptr, _IOFBF, 1 << 16);
}

AtomicFile::~AtomicFile() {
    if (file_) std::fclose(file_);
    if (!committed_) ::unlink(temp_path_.c_str());
}

void AtomicFile::write(std::string_view bytes) {
    if (bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) throw_errno(path_);
}

void AtomicFile::commit() {
    if (std::fflush(file_) != 0) throw_errno(path_);
    // EINVAL means the descriptor does not support syncing; the write still goes ahead.
    if (::fsync(::fileno(file_)) != 0 && errno != EINVAL) throw_errno(path_);
    const int rc = std::fclose(file_);
    // file_ is cleared before rc is checked, so the destructor never closes the stream twice.
    file_ = nullptr;
    if (rc != 0) throw_errno(path_);
    // If rename fails, committed_ stays false, the destructor removes the temporary, and the
    // target is left unchanged.
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) throw_errno(path_);
    committed_ = true;
}

void write_file_atomically(const std::string& path, std::string_view content, std::optional<int> mode) {
    AtomicFile out(path, mode);
    out.write(content);
    out.commit();
}

}  // namespace tripdesk
