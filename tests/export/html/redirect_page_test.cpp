// The redirect pages the program opens in place of a page address that holds
// a secret: they lead the browser to the address, lie in a folder closed to
// other users in the private run-time folder (the temporary folder without
// a usable one), are readable by their owner only, and go at the end.
#include "export/html/redirect_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "support/files.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using tripdesk::html::RedirectPages;
using namespace tripdesk::testing;

namespace {

// Sets an environment variable for one scope (unset for nullopt).
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

mode_t mode_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

}  // namespace

TEST(RedirectPages, LeadToTheAddressAndAreTheOwnersAlone) {
    const TempFolder runtime;
    fs::permissions(runtime.path(), fs::perms::owner_all, fs::perm_options::replace);
    const ScopedVariable xdg("XDG_RUNTIME_DIR", runtime.path().substr(0, runtime.path().size() - 1));
    const std::string url = "http://127.0.0.1:4242/0123456789abcdef0123456789abcdef/BA%201_150309.html?a=1&b=2";
    std::string folder, first, second;
    {
        RedirectPages pages;
        first = pages.write(url);
        second = pages.write("http://127.0.0.1:4242/fedcba/x.html");
        folder = pages.folder();
        EXPECT_EQ(fs::path(folder).parent_path().string() + "/", runtime.path());
        EXPECT_TRUE(fs::path(folder).filename().string().starts_with("marvek7-tripdesk-")) << folder;
        EXPECT_EQ(mode_of(folder), 0700u);
        EXPECT_NE(first, second);
        for (const std::string& page : {first, second}) {
            EXPECT_EQ(fs::path(page).parent_path(), fs::path(folder));
            EXPECT_EQ(fs::path(page).extension(), ".html");
            EXPECT_EQ(mode_of(page), 0600u) << page;
        }
        const std::string text = read_file(first);
        EXPECT_NE(text.find("<meta http-equiv=\"refresh\" content=\"0;url=http://127.0.0.1:4242/"
                            "0123456789abcdef0123456789abcdef/BA%201_150309.html?a=1&amp;b=2\">"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("location.replace(\"" + url + "\")"), std::string::npos) << text;
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_FALSE(fs::exists(first));
}

// A run-time folder that is missing, relative or open to others is not
// used: the pages go into a private folder of the temporary folder.
TEST(RedirectPages, WithoutAPrivateRunTimeFolderTheTemporaryFolderServes) {
    const TempFolder temp, open;
    fs::permissions(open.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    const ScopedVariable tmpdir("TMPDIR", temp.path());
    for (const std::optional<std::string>& runtime :
         {std::optional<std::string>(), std::optional<std::string>("relative/run"), std::optional(open.path())}) {
        SCOPED_TRACE(runtime.value_or("(unset)"));
        const ScopedVariable xdg("XDG_RUNTIME_DIR", runtime);
        EXPECT_EQ(tripdesk::html::private_runtime_folder(), "");
        RedirectPages pages;
        const std::string page = pages.write("http://127.0.0.1:1/t/p.html");
        EXPECT_EQ(fs::path(pages.folder()).parent_path().string() + "/", temp.path());
        EXPECT_EQ(mode_of(pages.folder()), 0700u);
        EXPECT_EQ(mode_of(page), 0600u);
    }
}

TEST(RedirectPages, OnlyPlainAddressesAreWritten) {
    RedirectPages pages;
    for (const std::string& url : {std::string(), std::string("http://x/\"><script>alert(1)</script>"),
                                   std::string("javascript:alert('x')"), std::string("http://x/a b")})
        EXPECT_THROW(pages.write(url), std::invalid_argument) << url;
    EXPECT_EQ(pages.folder(), "");
}
