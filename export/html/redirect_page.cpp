/*
 * Writes small HTML pages that send the browser on to a given URL, each in a folder made on the
 * first write and removed with the object. write checks the URL, makes the folder once under the
 * private run-time folder or else the temporary folder, creates a unique file, fills it with
 * page_text and renames it to its .html name.
 */
#include "export/html/redirect_page.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/io_error.h"
#include "common/unique_file.h"

namespace tripdesk::html {

namespace {

// Only these characters pass, so the URL holds no quote, angle bracket or space and can go
// unescaped into the page's attribute and script string; an empty URL is refused.
bool plain_url(const std::string& url) {
    for (const char c : url) {
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter_or_digit && std::string_view("-._~:/%?=&#").find(c) == std::string_view::npos) return false;
    }
    return !url.empty();
}

std::string page_text(const std::string& url) {
    // "&" is the one plain URL character that markup reads otherwise.
    std::string attribute;
    for (const char c : url) attribute += c == '&' ? std::string("&amp;") : std::string(1, c);
    // The meta refresh, the script and the link each lead on to the URL, and the referrer meta
    // stops the browser sending a Referer with that request.
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
           "<meta name=\"referrer\" content=\"no-referrer\">\n"
           "<meta http-equiv=\"refresh\" content=\"0;url=" + attribute + "\">\n"
           "<script>location.replace(\"" + url + "\");</script>\n"
           "</head><body><a href=\"" + attribute + "\">" + attribute + "</a></body></html>\n";
}

}  // namespace

std::string private_runtime_folder() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (!dir || dir[0] != '/') return {};
    struct stat st {};
    // A failed stat, a non-folder, another owner or any group or other permission bit rejects the
    // folder.
    if (::stat(dir, &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) return {};
    return dir;
}

RedirectPages::~RedirectPages() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string RedirectPages::write(const std::string& url) {
    if (!plain_url(url)) throw std::invalid_argument("redirect page: not a plain URL");
    if (folder_.empty()) {
        std::string base = private_runtime_folder();
        if (base.empty()) base = std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/marvek7-tripdesk-XXXXXX";
        // mkdtemp makes the folder 0700 whatever the umask.
        if (!::mkdtemp(pattern.data())) throw_errno(pattern);
        folder_ = pattern;
    }
    std::string path;
    const int fd = create_unique_file(folder_ + "/page-", 0600, path);
    if (fd < 0) throw_errno(folder_);
    // The suffix makes the browser read the file as a page.
    const std::string page = path + ".html";
    const std::string text = page_text(url);
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // errno is kept before close, which may change it, so a failed write reports its own error
    // while a failed rename reports the rename's.
    const int saved = errno;
    ::close(fd);
    if (!written || ::rename(path.c_str(), page.c_str()) != 0) {
        const int error = written ? errno : saved;
        ::unlink(path.c_str());
        errno = error;
        throw_errno(page);
    }
    return page;
}

}  // namespace tripdesk::html
