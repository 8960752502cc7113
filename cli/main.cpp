// tripdesk: the command line over the program's logic.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/version.h"
#include "cli/commands.h"
#include "cli/interrupt.h"

namespace tripdesk::cli {

// Removes only the first occurrence, so a repeated option stays in args for a further call. The
// value is taken as it stands, even when it begins with "--". For example,
// {"CARD","--from","2009-03-01","--json"} gives "2009-03-01" and leaves {"CARD","--json"}.
std::string take_option(std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) throw UsageError{name + " needs a value"};
        std::string value = args[i + 1];
        // Erases the name and its value together, so the remaining arguments keep their order.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return value;
    }
    // An empty result means absent; an explicit "" value cannot be told from a missing option.
    return {};
}

// Removes at most one occurrence of the flag.
bool take_flag(std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

namespace {

// Prints the two global forms, then each command's usage line prefixed with "  tripdesk ".
void print_usage(std::FILE* out) {
    std::fprintf(out, "usage: tripdesk [--home DIR] [--ini FILE] [--set SECTION.KEY=VALUE]... COMMAND ...\n");
    std::fprintf(out, "       tripdesk --version | --help\n");
    for (const Command& cmd : command_table()) std::fprintf(out, "  tripdesk %s\n", cmd.usage);
}

}  // namespace
}  // namespace tripdesk::cli

int main(int argc, char** argv) {
    using namespace tripdesk::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    // The handlers are installed before any command runs, so an interrupt at any step is seen.
    stop_on_interrupt();
    GlobalOptions global;
    // The environment is read first, so a later --home overrides it.
    if (const char* home = std::getenv("TRIPDESK_HOME")) global.home = home;
    try {
        // Global options stand before the command name.
        while (!args.empty() && args.front().rfind("--", 0) == 0) {
            const std::string opt = args.front();
            // --help and --version answer at once, ignoring every argument after them.
            if (opt == "--help") {
                print_usage(stdout);
                return kOk;
            }
            if (opt == "--version") {
                std::printf("%s\n", tripdesk::app::version_line("tripdesk").c_str());
                return kOk;
            }
            // Every other global option takes a value, so an option as the last word is a usage
            // error.
            if (args.size() < 2) throw UsageError{opt + " needs a value"};
            const std::string value = args[1];
            args.erase(args.begin(), args.begin() + 2);
            if (opt == "--home") {
                global.home = value;
            } else if (opt == "--ini") {
                global.ini = value;
            } else if (opt == "--set") {
                const auto eq = value.find('=');
                // The first '.' must come before the '='. find returns npos when there is no dot,
                // which exceeds eq, so "a=b" and "a=b.c" are refused and "a.b=c" is kept as
                // ("a.b","c"). Repeated keys are all kept in order.
                if (eq == std::string::npos || value.find('.') > eq)
                    throw UsageError{"--set takes SECTION.KEY=VALUE"};
                global.settings.emplace_back(value.substr(0, eq), value.substr(eq + 1));
            } else {
                throw UsageError{"unknown option " + opt};
            }
        }
        if (args.empty()) throw UsageError{"no command given"};
        const auto commands = command_table();
        const auto it = std::find_if(commands.begin(), commands.end(),
                                     [&](const Command& c) { return args.front() == c.name; });
        if (it == commands.end()) throw UsageError{"unknown command " + args.front()};
        args.erase(args.begin());
        // A UsageError from the command shows only that command's usage; other exceptions pass on
        // to the outer handlers.
        try {
            return it->run(global, std::move(args));
        } catch (const UsageError& e) {
            std::fprintf(stderr, "tripdesk: %s\nusage: tripdesk %s\n", e.message.c_str(), it->usage);
            return kUsage;
        }
    } catch (const UsageError& e) {
        std::fprintf(stderr, "tripdesk: %s\n", e.message.c_str());
        print_usage(stderr);
        return kUsage;
    } catch (const tripdesk::Cancelled& e) {
        std::fprintf(stderr, "tripdesk: %s\n", e.what());
        return kInterrupted;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tripdesk: %s\n", e.what());
        return kFailed;
    }
}
