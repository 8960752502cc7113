// The installed programs: this build installed with `cmake --install` into
// a DESTDIR (so every file lies elsewhere than the prefix it was installed
// for), then run as a user runs them: from a folder outside the install, on
// the installed sample card, with a fresh home folder. Also the installed
// desktop entry and metainfo through Debian's validators, what they, the
// manual page and the change log say of the program, and the manual page and
// the shell completion against the commands the program has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include "common/atomic_file.h"
#include "common/file_system.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "settings/secret_store.h"
#include "settings/settings_keys.h"

namespace {

namespace fs = std::filesystem;
using tripdesk::testing::CommandRun;
using tripdesk::testing::run_program_in;

const std::string kPrefix = "/usr";
const std::string kCard = "share/marvek7-tripdesk/samples/card";

std::string parent_path_variable() {
    const char* path = std::getenv("PATH");
    return std::string("PATH=") + (path ? path : "/usr/bin:/bin");
}

// Every path under a folder with its size and modification time: what a
// run must leave as it found it.
std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        std::ostringstream state;
        const auto status = e.symlink_status();
        state << static_cast<int>(status.type());
        if (fs::is_regular_file(status))
            state << " " << e.file_size() << " " << e.last_write_time().time_since_epoch().count();
        files[e.path().string()] = state.str();
    }
    return files;
}

int png_width(const std::string& path) {
    const std::string bytes = tripdesk::read_whole_file(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return -1;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    return (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
}

class InstalledProgram : public ::testing::Test {
protected:
    // One install for every test: copying the build is what costs.
    static void SetUpTestSuite() {
        folder_ = new tripdesk::testing::TempFolder();
        root_ = &folder_->path();
        const CommandRun install =
            run_program_in(*root_, {"DESTDIR=" + *root_ + "stage", parent_path_variable()},
                           {TRIPDESK_CMAKE, "--install", TRIPDESK_BUILD_DIR, "--prefix", kPrefix});
        ASSERT_EQ(install.status, 0) << install.out << install.err;
    }
    static void TearDownTestSuite() {
        delete folder_;
    }

    // An installed file, such as "bin/tripdesk".
    static std::string installed(const std::string& relative) { return *root_ + "stage" + kPrefix + "/" + relative; }

    // A fresh home folder and a current folder outside the install.
    void SetUp() override {
        home_ = *root_ + "home-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        elsewhere_ = *root_ + "elsewhere-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        fs::create_directories(home_);
        fs::create_directories(elsewhere_);
    }

    // The environment of a user session that knows nothing of the program.
    std::vector<std::string> user_environment() const {
        return {"HOME=" + home_,
                "XDG_DATA_HOME=" + home_ + ".local/share",
                "XDG_CONFIG_HOME=" + home_ + ".config",
                "XDG_CACHE_HOME=" + home_ + ".cache",
                "XDG_DATA_DIRS=" + *root_ + "stage" + kPrefix + "/share",
                "XDG_RUNTIME_DIR=" + home_ + "runtime",
                "LANG=C.UTF-8",
                parent_path_variable()};
    }
    CommandRun run(std::vector<std::string> argv) const {
        return run_program_in(elsewhere_, user_environment(), argv);
    }
    CommandRun tripdesk(std::vector<std::string> args) const {
        args.insert(args.begin(), installed("bin/tripdesk"));
        return run(std::move(args));
    }

    static tripdesk::testing::TempFolder* folder_;
    static const std::string* root_;
    std::string home_;
    std::string elsewhere_;
};

tripdesk::testing::TempFolder* InstalledProgram::folder_ = nullptr;
const std::string* InstalledProgram::root_ = nullptr;

TEST_F(InstalledProgram, EveryFileLiesInItsInstallFolder) {
    const std::vector<std::string> files = {
        "bin/tripdesk",
        "bin/marvek7_tripdesk",
        TRIPDESK_INSTALL_LIBDIR "/libdlr4470.so.1",
        TRIPDESK_INSTALL_LIBDIR "/libdlr4470_dll.so.1",
        "include/dlr4470.h",
        "libexec/marvek7-tripdesk/mapweaver",
        "share/marvek7-tripdesk/changeslog.txt",
        "share/marvek7-tripdesk/populated_places.idx",
        "share/marvek7-tripdesk/leaflet/leaflet.js",
        "share/marvek7-tripdesk/leaflet/leaflet.css",
        kCard + "/020309.GPS",
        kCard + "/EEPROM.BIN",
        kCard + "/_image.inf",
        "share/applications/marvek7_tripdesk.desktop",
        "share/metainfo/sk.marvek7.tripdesk.metainfo.xml",
        "share/icons/hicolor/scalable/apps/marvek7_tripdesk.svg",
        "share/man/man1/tripdesk.1.gz",
        "share/man/man1/marvek7_tripdesk.1.gz",
        "share/bash-completion/completions/tripdesk",
        "share/doc/marvek7-tripdesk/copyright",
        "share/doc/marvek7-tripdesk/changelog.gz",
    };
    for (const auto& f : files) EXPECT_TRUE(tripdesk::is_file(installed(f))) << f;
    EXPECT_TRUE(tripdesk::is_folder(installed("share/marvek7-tripdesk/_firmware"))) << "the firmware folder";
    for (const int size : {48, 128, 256}) {
        const std::string png = "share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                                "/apps/marvek7_tripdesk.png";
        EXPECT_EQ(png_width(installed(png)), size) << png;
    }
    // The device libraries carry their SONAME; the programs find them from
    // their own folder (this install is not where it was installed for).
    const CommandRun soname = run({"/usr/bin/readelf", "-d", installed(TRIPDESK_INSTALL_LIBDIR "/libdlr4470.so.1")});
    EXPECT_NE(soname.out.find("Library soname: [libdlr4470.so.1]"), std::string::npos) << soname.out;
    for (const char* program : {"bin/tripdesk", "bin/marvek7_tripdesk"}) {
        const CommandRun version = run({installed(program), "--version"});
        EXPECT_EQ(version.status, 0) << program << ": " << version.err;
        EXPECT_EQ(version.out, fs::path(program).filename().string() + " " TRIPDESK_VERSION "\n") << program;
    }
}

TEST_F(InstalledProgram, TripdeskWorksOnTheSampleCardAndWritesOnlyIntoTheUsersFolders) {
    const auto before = snapshot(*root_ + "stage");
    const std::string card = installed(kCard);

    // The same grid as the build tree's program shows for the same card.
    const CommandRun scan = tripdesk({"scan", card, "--date", "2009-03-01"});
    ASSERT_EQ(scan.status, 0) << scan.err;
    const CommandRun built = run_program_in(elsewhere_, user_environment(),
                                            {TRIPDESK_BIN_DIR "/tripdesk", "--home", home_ + "built", "scan",
                                             TRIPDESK_SOURCE_DIR "/samples/card", "--date", "2009-03-01"});
    EXPECT_EQ(scan.out, built.out);
    EXPECT_NE(scan.out.find("020309.GPS"), std::string::npos) << scan.out;

    // Map pages through the installed converter with the installed Leaflet.
    const CommandRun html = tripdesk({"export", "html", card, "--from", "2009-03-02", "--to", "2009-03-03"});
    ASSERT_EQ(html.status, 0) << html.err;
    const std::string pages = home_ + "_HTML_files/";
    EXPECT_EQ(html.out, pages + "BA-123AB_020309.html\n" + pages + "BA-123AB_030309.html\n");
    EXPECT_NE(tripdesk::read_whole_file(pages + "BA-123AB_020309.html").find("Leaflet 1.9.4"), std::string::npos);

    const CommandRun logbook = tripdesk({"export", "logbook", card, "--from", "2009-03-02", "--to", "2009-03-06",
                                         "-o", elsewhere_ + "trips.TXT"});
    ASSERT_EQ(logbook.status, 0) << logbook.err;
    EXPECT_EQ(logbook.out, elsewhere_ + "trips.TXT\n");
    EXPECT_GT(fs::file_size(elsewhere_ + "trips.TXT"), 100u);

    // The data folder is the XDG one, not the program's folder (as root
    // its bin/ is writable, yet nothing may land there).
    const CommandRun image = tripdesk({"image", "save", card});
    ASSERT_EQ(image.status, 0) << image.err;
    EXPECT_EQ(image.out, home_ + ".local/share/marvek7-tripdesk/_images/BA-123AB/\n");

    // Nothing under the install prefix changed; the current folder holds
    // only what -o named.
    EXPECT_EQ(snapshot(*root_ + "stage"), before);
    std::vector<std::string> here;
    for (const auto& e : fs::directory_iterator(elsewhere_)) here.push_back(e.path().filename().string());
    EXPECT_EQ(here, std::vector<std::string>{"trips.TXT"});
}

TEST_F(InstalledProgram, AMissingInstalledFileIsNamedWithTheFix) {
    const std::string card = installed(kCard);
    struct Case {
        const char* file;
        int converter_status;  // of the converter run by hand
    };
    const Case cases[] = {
        {"libexec/marvek7-tripdesk/mapweaver", -1},
        {"share/marvek7-tripdesk/leaflet/leaflet.js", 5},
        {"share/marvek7-tripdesk/leaflet/leaflet.css", 5},
    };
    for (const auto& c : cases) {
        const std::string path = installed(c.file);
        fs::rename(path, path + ".away");
        const CommandRun html = tripdesk({"export", "html", card, "--from", "2009-03-02", "--to", "2009-03-02"});
        EXPECT_EQ(html.status, 1) << c.file;
        EXPECT_NE(html.err.find("\"" + path + "\""), std::string::npos) << c.file << ": " << html.err;
        EXPECT_NE(html.err.find("sudo apt install --reinstall marvek7-tripdesk"), std::string::npos) << html.err;
        EXPECT_FALSE(fs::exists(home_ + "_HTML_files/BA-123AB_020309.html")) << c.file;
        if (c.converter_status > 0) {
            const CommandRun converter =
                run({installed("libexec/marvek7-tripdesk/mapweaver"), card + "/020309.GPS", "BA-123AB",
                     elsewhere_ + "page.html", "500", "110", "2", "??:??:??", "??:??:??", "???"});
            EXPECT_EQ(converter.status, c.converter_status) << c.file;
            EXPECT_NE(converter.err.find(path), std::string::npos) << converter.err;
            EXPECT_FALSE(fs::exists(elsewhere_ + "page.html"));
        }
        fs::rename(path + ".away", path);
    }
}

TEST_F(InstalledProgram, DesktopEntryAndMetainfoPassTheValidators) {
    const std::string desktop = installed("share/applications/marvek7_tripdesk.desktop");
    const CommandRun entry = run({"/usr/bin/desktop-file-validate", desktop});
    EXPECT_EQ(entry.status, 0) << entry.out << entry.err;
    EXPECT_EQ(entry.out.find("error"), std::string::npos) << entry.out;
    const CommandRun metainfo =
        run({"/usr/bin/appstreamcli", "validate", "--no-net", installed("share/metainfo/sk.marvek7.tripdesk.metainfo.xml")});
    EXPECT_EQ(metainfo.status, 0) << metainfo.out << metainfo.err;

    // What they name exists: the program, its icon, the desktop entry, the release.
    const std::string text = tripdesk::read_whole_file(desktop);
    EXPECT_NE(text.find("\nExec=marvek7_tripdesk %f\n"), std::string::npos);
    EXPECT_NE(text.find("\nIcon=marvek7_tripdesk\n"), std::string::npos);
    const std::string meta = tripdesk::read_whole_file(installed("share/metainfo/sk.marvek7.tripdesk.metainfo.xml"));
    EXPECT_NE(meta.find("<launchable type=\"desktop-id\">marvek7_tripdesk.desktop</launchable>"), std::string::npos);
    EXPECT_NE(meta.find("<release version=\"" TRIPDESK_VERSION "\""), std::string::npos);
}

// Runs of blanks and line ends as one blank, so a phrase is found wherever
// a text wraps it.
std::string single_spaced(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

// What a user reads about the program before and after installing it (the
// software centre's metainfo, the manual page, the About window's change
// log) names each of its parts: the GPX export, the trip journal with its
// sealed history and suggestions, the fleet overview and the map; the desktop entry's keywords and the metainfo's
// summary are there in every language of the windows.
TEST_F(InstalledProgram, DescriptionsNameEveryPartOfTheProgram) {
    const CommandRun man = run({"/usr/bin/gzip", "-dc", installed("share/man/man1/marvek7_tripdesk.1.gz")});
    ASSERT_EQ(man.status, 0) << man.err;
    const std::string metainfo = tripdesk::read_whole_file(installed("share/metainfo/sk.marvek7.tripdesk.metainfo.xml"));
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> phrases;
    } texts[] = {
        {"metainfo", metainfo,
         {"GPX tracks", "trip journal", "history is sealed", "suggest", "fleet overview", "on a map", "MBTiles"}},
        {"manual page", man.out,
         {"GPX tracks", "trip journal", "checks the seal", "confirms them", "fleet overview", "map pane", "MBTiles"}},
        {"change log", tripdesk::read_whole_file(installed("share/marvek7-tripdesk/changeslog.txt")),
         {"GPX", "denník jázd", "zapečatená", "návrhy", "vozový park", "mapa jázd", "MBTiles"}},
    };
    for (const auto& t : texts)
        for (const std::string& phrase : t.phrases)
            EXPECT_NE(single_spaced(t.text).find(phrase), std::string::npos) << t.name << " lacks \"" << phrase << '"';

    for (const char* summary : {"<summary>", "<summary xml:lang=\"sk\">", "<summary xml:lang=\"cs\">",
                                "<summary xml:lang=\"de\">"})
        EXPECT_NE(metainfo.find(summary), std::string::npos) << summary;
    const std::string desktop = tripdesk::read_whole_file(installed("share/applications/marvek7_tripdesk.desktop"));
    for (const char* keywords : {"\nKeywords=", "\nKeywords[sk]=", "\nKeywords[cs]=", "\nKeywords[de]="}) {
        const size_t at = desktop.find(keywords);
        ASSERT_NE(at, std::string::npos) << keywords;
        const std::string line = desktop.substr(at + 1, desktop.find('\n', at + 1) - at - 1);
        EXPECT_NE(line.find(";GPX;"), std::string::npos) << line;
    }
}

// The fleet report's user service and timer pass systemd's own check; the
// service starts the installed program, so the check is made on a copy that
// names it where this install put it.
TEST_F(InstalledProgram, FleetReportUnitsPassSystemdAnalyzeVerify) {
    const std::string service = tripdesk::read_whole_file(installed("lib/systemd/user/marvek7-tripdesk-fleet-report.service"));
    const std::string start = "ExecStart=" + kPrefix + "/bin/tripdesk fleet report --month previous --mail\n";
    ASSERT_NE(service.find(start), std::string::npos) << service;
    std::string relocated = service;
    relocated.replace(relocated.find(start), start.size(),
                      "ExecStart=" + installed("bin/tripdesk") + " fleet report --month previous --mail\n");
    const std::string units = home_ + "units/";
    fs::create_directories(units);
    fs::create_directories(home_ + "runtime");
    fs::permissions(home_ + "runtime", fs::perms::owner_all);
    tripdesk::write_file_atomically(units + "marvek7-tripdesk-fleet-report.service", relocated);
    fs::copy_file(installed("lib/systemd/user/marvek7-tripdesk-fleet-report.timer"),
                  units + "marvek7-tripdesk-fleet-report.timer");
    const CommandRun verify = run({"/usr/bin/systemd-analyze", "verify", "--user", "--man=no",
                                   units + "marvek7-tripdesk-fleet-report.service",
                                   units + "marvek7-tripdesk-fleet-report.timer"});
    EXPECT_EQ(verify.status, 0) << verify.out << verify.err;
    EXPECT_EQ(verify.err, "");
    const std::string timer = tripdesk::read_whole_file(units + "marvek7-tripdesk-fleet-report.timer");
    EXPECT_NE(timer.find("\nOnCalendar=*-*-01 06:00:00\n"), std::string::npos) << timer;
}

// What `tripdesk --help` lists: each form of each command with its options.
struct CommandForm {
    std::string command;
    std::string subcommand;  // empty for a command without one
    std::vector<std::string> options;
};

std::vector<CommandForm> command_forms(const std::string& help) {
    std::vector<CommandForm> forms;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  tripdesk ", 0) != 0) continue;
        std::istringstream words(line.substr(11));
        std::string command;
        words >> command;
        // The rest holds one or more forms separated by " | ".
        std::string rest;
        std::getline(words, rest);
        for (size_t start = 0; start <= rest.size();) {
            const size_t bar = std::min(rest.find(" | ", start), rest.size());
            std::istringstream piece(rest.substr(start, bar - start));
            start = bar + 3;
            std::vector<std::string> subcommands{""};
            std::vector<std::string> options;
            std::string word;
            for (bool first = true; piece >> word; first = false) {
                word.erase(std::remove(word.begin(), word.end(), '['), word.end());
                word.erase(std::remove(word.begin(), word.end(), ']'), word.end());
                if (first && !word.empty() && std::islower(static_cast<unsigned char>(word[0]))) {
                    subcommands.clear();  // "logbook|kml|..." names one form each
                    std::istringstream names(word);
                    for (std::string name; std::getline(names, name, '|');) subcommands.push_back(name);
                } else if (word.size() > 1 && word[0] == '-') {
                    // "--private|--business": options that exclude each other
                    std::istringstream alternatives(word);
                    for (std::string option; std::getline(alternatives, option, '|');) options.push_back(option);
                }
            }
            for (const auto& sub : subcommands) forms.push_back({command, sub, options});
        }
    }
    return forms;
}

TEST_F(InstalledProgram, ManualPageAndCompletionKnowEveryCommandAndOption) {
    const CommandRun help = tripdesk({"--help"});
    ASSERT_EQ(help.status, 0);
    const std::vector<CommandForm> forms = command_forms(help.out);
    ASSERT_GT(forms.size(), 10u) << help.out;

    const CommandRun page = run({"/bin/gzip", "-dc", installed("share/man/man1/tripdesk.1.gz")});
    ASSERT_EQ(page.status, 0);
    const auto in_page = [&](const std::string& bold) { return page.out.find("\\fB" + bold + "\\fR") != std::string::npos; };
    for (const char* option : {"--home", "--ini", "--set", "--version", "--help", "TRIPDESK_HOME", "TRIPDESK_PORTS",
                               "DLR4470_PORT_DIR", "XDG_DATA_HOME", "dialout"})
        EXPECT_TRUE(in_page(option)) << option;

    // The completion's answer for a command line that ends in `word`.
    const std::string completion = installed("share/bash-completion/completions/tripdesk");
    const auto complete = [&](std::vector<std::string> words) {
        std::string script = "source /usr/share/bash-completion/bash_completion; source '" + completion +
                             "'; COMP_WORDS=(tripdesk";
        for (const auto& w : words) script += " '" + w + "'";
        script += "); COMP_CWORD=${#COMP_WORDS[@]}; ((COMP_CWORD--)); COMP_LINE=\"${COMP_WORDS[*]}\"; "
                  "COMP_POINT=${#COMP_LINE}; _tripdesk; printf '%s\\n' \"${COMPREPLY[@]}\"";
        const CommandRun r = run({"/bin/bash", "-c", script});
        std::set<std::string> answers;
        std::istringstream lines(r.out);
        for (std::string line; std::getline(lines, line);) answers.insert(line);
        return answers;
    };
    const std::set<std::string> commands = complete({""});
    for (const auto& form : forms) {
        const std::string name = form.command + (form.subcommand.empty() ? "" : " " + form.subcommand);
        EXPECT_TRUE(in_page(name)) << "manual page lacks " << name;
        EXPECT_TRUE(commands.count(form.command)) << "completion lacks " << form.command;
        std::vector<std::string> words{form.command};
        if (!form.subcommand.empty()) {
            EXPECT_TRUE(complete({form.command, ""}).count(form.subcommand)) << "completion lacks " << name;
            words.push_back(form.subcommand);
        }
        words.push_back("-");
        const std::set<std::string> options = complete(words);
        for (const auto& option : form.options) {
            EXPECT_TRUE(in_page(option)) << "manual page lacks " << name << " " << option;
            EXPECT_TRUE(options.count(option)) << "completion lacks " << name << " " << option;
        }
    }
}

// The program's manual page describes every key of the settings file under
// its section's heading (".SS [FRM_MAIN]", or one heading for sections that
// share their keys), the secrets the file may hold included.
TEST_F(InstalledProgram, ManualPageDescribesEverySettingsKeyInItsSection) {
    const CommandRun page = run({"/bin/gzip", "-dc", installed("share/man/man1/marvek7_tripdesk.1.gz")});
    ASSERT_EQ(page.status, 0);
    std::map<std::string, std::string> sections;  // section name: the text under its heading
    for (size_t at = page.out.find("\n.SS ["); at != std::string::npos;) {
        const size_t heading_end = page.out.find('\n', at + 1);
        const size_t next = page.out.find("\n.S", heading_end);
        const std::string heading = page.out.substr(at + 5, heading_end - at - 5);
        const std::string text = page.out.substr(heading_end, next == std::string::npos ? next : next - heading_end);
        for (size_t open = heading.find('['); open != std::string::npos; open = heading.find('[', open + 1))
            sections[heading.substr(open + 1, heading.find(']', open) - open - 1)] = text;
        at = next != std::string::npos && page.out.compare(next, 6, "\n.SS [") == 0 ? next : std::string::npos;
    }
    const auto described = [&](const std::string& section, const std::string& key) {
        const auto it = sections.find(section);
        return it != sections.end() && it->second.find("\\fB" + key + "\\fR") != std::string::npos;
    };
    tripdesk::app::Settings settings;
    int keys = 0;
    tripdesk::app::for_each_settings_key(settings, [&](const tripdesk::app::KeyInfo& key, const auto&) {
        ++keys;
        EXPECT_TRUE(described(key.section, key.key)) << "manual page lacks [" << key.section << "] " << key.key;
    });
    EXPECT_GT(keys, 70);
    for (auto secret : {tripdesk::app::Secret::smtp_password, tripdesk::app::Secret::oauth_refresh_token})
        EXPECT_TRUE(described("EMAIL", tripdesk::app::secret_key_name(secret))) << tripdesk::app::secret_key_name(secret);
    for (const char* catalogue : {"CAR_LIST", "CAS_OKNO"}) EXPECT_TRUE(sections.count(catalogue)) << catalogue;
}

}  // namespace
