// `tripdesk tracker identify|firmware|terminal`: the tracker service tools of
// the identification and firmware windows, on the command line.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "app/languages.h"
#include "cli/commands.h"
#include "device/firmware_compat.h"
#include "device/firmware_image.h"
#include "device/firmware_update.h"
#include "device/identification.h"
#include "device/sleeper.h"
#include "device/status_log.h"
#include "device/terminal.h"
#include "device/termios_link.h"

namespace tripdesk::cli {
namespace {

using namespace tripdesk::device;

// Prints the status log line by line as it grows; received terminal text
// goes out at once.
class PrintedLog final : public StatusLog {
public:
    // A line still being built when the log is destroyed is printed with its newline.
    ~PrintedLog() override { end(); }
    // Text already printed cannot be taken back, so clearing does nothing.
    void clear() override {}
    void add_line(const Text& text) override {
        // A new line first closes the open one, then waits in the buffer until it is ended or raw
        // text arrives.
        end();
        line_ = text.slovak();
        open_ = true;
    }
    void append(const Text& text) override {
        // Appended text joins the buffered line after one space and is not printed yet.
        line_ += " " + text.slovak();
        open_ = true;
    }
    void append_raw(const std::string& text) override {
        // Raw terminal text is printed at once, along with any buffered line. The line stays open
        // so that end() adds a newline after it.
        put(line_ + text);
        line_.clear();
        open_ = true;
    }
    // Ends the current line.
    void end() {
        // A newline is written only when something is open, so repeated calls print nothing more.
        if (open_) put(line_ + "\n");
        line_.clear();
        open_ = false;
    }

private:
    static void put(const std::string& text) {
        // Each piece is flushed at once, so progress appears while a long operation is still
        // running.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    std::string line_;
    bool open_ = false;
};

// What to do when the system refused the port to this user, with its reason:
// the Slovak text of the window that does the same job.
std::string access_refused_advice(const char* window_class, int error_code) {
    // strerror turns the error code into the reason shown inside the window's advice text.
    return app::port_access_refused_text(window_class, app::kSlovak, std::strerror(error_code));
}

std::string required_port(std::vector<std::string>& args) {
    // The option is removed from args, so later argument checks do not see it.
    const std::string port = take_option(args, "--port");
    if (port.empty()) throw UsageError{"--port P is required"};
    return port;
}

void no_more_arguments(const std::vector<std::string>& args) {
    if (!args.empty()) throw UsageError{"unexpected argument " + args.front()};
}

int identify(std::vector<std::string>& args) {
    const std::string port = required_port(args);
    no_more_arguments(args);
    TermiosLink link;
    const IdentificationResult r = identify_tracker(link, port, thread_sleeper());
    // When the link fails, the error is printed, and refusal advice is added only for access
    // refusals.
    if (!r.link_ok) {
        std::fprintf(stderr, "tripdesk: %s\n", r.error.c_str());
        if (is_access_refusal(r.error_code))
            std::fprintf(stderr, "tripdesk: %s\n", access_refused_advice("Tfrm_readsn", r.error_code).c_str());
        return kFailed;
    }
    // The fields are printed even when the serial is unknown, so what the tracker sent stays
    // visible.
    std::printf("%s\nVerzia hardvéru: %s\nFrekvencia CPU: %s\nPoznámky: %s\n", r.shown.c_str(),
                r.fields.hardware.c_str(), r.fields.cpu.c_str(), r.fields.note.c_str());
    // An unknown serial gives status 1. An empty reply is reported as no answer, and any other
    // reply as not an identification.
    if (r.shown == kUnknownSerial) {
        std::fprintf(stderr, "tripdesk: %s\n",
                     r.reply.empty() ? "no answer from the tracker" : "the tracker's answer is no identification");
        return kFailed;
    }
    return kOk;
}

int firmware(std::vector<std::string>& args) {
    const std::string port = required_port(args);
    const bool yes = take_flag(args, "--yes");
    if (args.size() != 1) throw UsageError{"one firmware image file is needed"};
    const std::string path = args.front();

    PrintedLog log;
    NoProgress progress;
    FirmwareImage image;
    // The image is loaded and checked before the port is opened, so a bad file never touches the
    // tracker.
    if (!load_firmware_image(path, image, log, progress)) return kFailed;
    // The firmware label and the CPU pack are both taken from the file name, and the pack is
    // passed on to the update.
    const FirmwareName name = firmware_name_info(std::filesystem::path(path).filename().string());
    log.add_line(Text::plain("- FIRMWARE: " + name.label + ", CPU MODEL: " + name.pack));

    UpdateHooks hooks;
    // Each question is echoed to stderr with its answer. Without --yes every question is answered
    // no.
    hooks.confirm = [&](const std::string& question) {
        std::fprintf(stderr, "%s\n%s\n", question.c_str(), yes ? "-> Yes (--yes)" : "-> No (--yes goes on)");
        return yes;
    };
    TermiosLink link;
    const UpdateResult r = run_firmware_update(link, port, image, name.pack, log, progress, thread_sleeper(), hooks);
    // The advice is added to the log so that it prints in sequence with the update's own lines.
    // end() then flushes the last line.
    if (is_access_refusal(r.link_error)) log.add_line(Text::plain("- " + access_refused_advice("Tfrm_swup", r.link_error)));
    log.end();
    // Only a written image counts as success.
    return r.outcome == UpdateOutcome::Written ? kOk : kFailed;
}

// The SIGINT handler sets this flag, and the polling loop reads it.
volatile std::sig_atomic_t interrupted = 0;

int terminal(std::vector<std::string>& args) {
    const std::string port = required_port(args);
    const std::string seconds_text = take_option(args, "--seconds");
    no_more_arguments(args);
    char* end = nullptr;
    // A value with trailing text, such as "10s", leaves `end` on the 's'. A negative value is
    // refused too. 0, the default, runs until Ctrl+C.
    const long seconds = seconds_text.empty() ? 0 : std::strtol(seconds_text.c_str(), &end, 10);
    if (!seconds_text.empty() && (*end != '\0' || seconds < 0)) throw UsageError{"--seconds takes a whole number"};

    PrintedLog log;
    TermiosLink link;
    TrackerTerminal term(link, log, thread_sleeper());
    try {
        term.start(port);
    } catch (const SerialError& e) {
        log.end();
        std::fprintf(stderr, "tripdesk: %s\n", e.what());
        if (e.access_refused()) std::fprintf(stderr, "tripdesk: %s\n", access_refused_advice("Tfrm_swup", e.error_code()).c_str());
        return kFailed;
    }
    // The handler is installed only after the port is open, so Ctrl+C before that keeps its
    // default effect. The lambda captures nothing, so it converts to a plain function pointer.
    std::signal(SIGINT, [](int) { interrupted = 1; });
    const auto stop_at = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The port is polled every kTerminalPollMs milliseconds until Ctrl+C or the time limit.
    while (!interrupted && (seconds == 0 || std::chrono::steady_clock::now() < stop_at)) {
        term.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(kTerminalPollMs));
    }
    // A last poll collects what arrived during the final sleep before the terminal is stopped.
    term.poll();
    term.stop();
    return kOk;
}

}  // namespace

int run_tracker(const GlobalOptions&, std::vector<std::string> args) {
    // The first argument selects the tool and is removed, so each tool parses only its own
    // arguments.
    if (args.empty()) throw UsageError{"tracker needs identify, firmware or terminal"};
    const std::string what = args.front();
    args.erase(args.begin());
    if (what == "identify") return identify(args);
    if (what == "firmware") return firmware(args);
    if (what == "terminal") return terminal(args);
    throw UsageError{"unknown tracker command " + what};
}

}  // namespace tripdesk::cli
