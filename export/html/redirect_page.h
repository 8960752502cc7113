#pragma once
// Opening a page whose address holds a secret without putting the address
// on any command line or in any environment (which every local user can
// read in /proc): the browser is started with the path of a small page that
// sends it on to the address. The pages lie in a folder of their own, closed
// to other users, in $XDG_RUNTIME_DIR (the user's private run-time folder)
// or, without a usable one, in the temporary folder; each page is readable by
// its owner only, and the folder goes with this object (the program's end).
#include <string>

namespace tripdesk::html {

class RedirectPages {
public:
    RedirectPages() = default;
    ~RedirectPages();  // removes the pages and their folder
    RedirectPages(const RedirectPages&) = delete;
    RedirectPages& operator=(const RedirectPages&) = delete;

    // Writes a page that leads the browser to `url` (plain URL characters
    // only: letters, digits and -._~:/%?=&#) and returns its path. Throws
    // IoError when the folder or the file cannot be made.
    std::string write(const std::string& url);

    // The folder of the pages; empty until the first page.
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// $XDG_RUNTIME_DIR when it is an absolute path to a folder of this user that
// no one else may enter; empty otherwise.
std::string private_runtime_folder();

}  // namespace tripdesk::html
