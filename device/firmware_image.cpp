#include "device/firmware_image.h"

#include <sys/stat.h>

#include "common/file_system.h"
#include "common/io_error.h"

namespace tripdesk::device {

namespace {

// Logs why an image of this many bytes cannot be loaded; true when it can.
bool loadable_size(size_t size, StatusLog& log) {
    if (size <= kSmallestInvalidSize) {
        log.add_line(kInvalidImageText);
        return false;
    }
    if (size > kMaxImageSize) {
        log.add_line(Text(kImageTooLargeText, std::to_string(size), std::to_string(kMaxPages), std::to_string(kPageSize)));
        return false;
    }
    return true;
}

}  // namespace

std::string FirmwareImage::page(int p) const {
    std::string out(kPageSize, '\xFF');
    const size_t start = static_cast<size_t>(p - 1) * kPageSize;
    if (p >= 1 && start < bytes_.size()) {
        const size_t n = std::min<size_t>(kPageSize, bytes_.size() - start);
        out.replace(0, n, bytes_, start, n);
    }
    return out;
}

bool load_firmware_image(const std::string& path, FirmwareImage& image, StatusLog& log, Progress& progress) {
    image.forget();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) throw_errno(path);
    // Judged before anything is read: a huge file is never read in, and a
    // device or a pipe, which may never end, is no image.
    bool loaded = S_ISREG(st.st_mode) ? loadable_size(static_cast<size_t>(st.st_size), log)
                                      : loadable_size(0, log);
    if (loaded) {
        std::string content = read_regular_file_start(path, kMaxImageSize + 1);
        loaded = loadable_size(content.size(), log);  // the file may have changed since
        if (loaded) {
            const size_t size = content.size();
            progress.maximum(static_cast<int>(size));
            log.add_line(kBufferingText);
            const size_t tenth = size / 10;
            for (size_t i = 0; i < size; i += tenth) {
                progress.position(static_cast<int>(i));
                progress.pump();
                progress.pause(10);
            }
            image.assign(std::move(content));
            log.append(Text::plain("OK"));
            log.add_line(Text(kPagesLoadedText, std::to_string(image.page_count())));
        }
    }
    progress.position(0);
    return loaded;
}

}  // namespace tripdesk::device
