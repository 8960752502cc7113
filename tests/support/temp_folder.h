#pragma once
// A fresh folder for one test under the system's temporary folder, removed
// with everything in it when the test ends. Its name is unique, so test
// programs running side by side never share a folder.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>

#include <stdlib.h>

namespace tripdesk::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tripdesk-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder from " + pattern);
        path_ = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A moved folder stays; the object moved from no longer owns it.
    TempFolder(TempFolder&& other) noexcept : path_(std::exchange(other.path_, std::string())) {}
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return path_; }
    // A path inside the folder; the file need not exist.
    std::string file(const std::string& name) const { return path_ + name; }
    // Makes the subfolder `name` (with its parents) and returns its path as
    // file() gives it, without a trailing "/".
    std::string folder(const std::string& name) const {
        std::filesystem::create_directories(path_ + name);
        return path_ + name;
    }

private:
    std::string path_;
};

}  // namespace tripdesk::testing
