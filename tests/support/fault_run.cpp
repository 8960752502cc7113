/*
 * Puts a test's injected faults (a file-size limit, and no power over file permissions) on a
 * process and runs work under them. apply_faults changes only the calling process. run_program and
 * run_tripdesk pass the shared runner a setup made of a plain function and the address of the
 * caller's Faults, which calls apply_faults. run_in_child instead forks and applies the faults
 * itself before running the body.
 */
#include "support/fault_run.h"

#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace tripdesk::faults {

void apply_faults(const Faults& faults) {
    if (faults.file_size_limit >= 0) {
        ::signal(SIGXFSZ, SIG_IGN);  // an ignored signal stays ignored across exec
        // Soft and hard limits are equal, so the process cannot raise its own limit again; with a
        // limit of 0, any write that grows a file fails.
        const rlimit limit{static_cast<rlim_t>(faults.file_size_limit), static_cast<rlim_t>(faults.file_size_limit)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) std::perror("setrlimit");
    }
    if (faults.obey_permissions && ::geteuid() == 0) {
        // Dropped from the bounding set, the capabilities are gone after exec
        // too; a process without them (not root) has nothing to drop.
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
        ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
        // Version 3 of the capability interface uses two data structs (bits 0-31 and 32-63); both
        // capabilities dropped here are below 32, so only data[0] changes.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) == 0) {
            for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[0].effective &= ~(1u << cap);
            ::syscall(SYS_capset, &header, data);
        }
    }
}

namespace {

testing::ChildSetup under(const Faults& faults) {
    // The lambda captures nothing, so it converts to a plain function pointer; the context is the
    // caller's Faults, which must outlive the run.
    return {[](const void* context) { apply_faults(*static_cast<const Faults*>(context)); }, &faults};
}

}  // namespace

CommandRun run_program(const std::string& program, const std::vector<std::string>& args, const Faults& faults) {
    return testing::run_program(program, args, under(faults));
}

CommandRun run_tripdesk(const std::vector<std::string>& args, const Faults& faults) {
    return testing::run_tripdesk(args, under(faults));
}

int run_in_child(const Faults& faults, int (*body)(void*), void* context) {
    // Output still buffered at fork would otherwise be written once by the child and again by the
    // parent.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        apply_faults(faults);
        // Stays 99 when body throws, as the header promises.
        int status = 99;
        try {
            status = body(context);
        } catch (...) {
        }
        std::fflush(nullptr);
        ::_exit(status);
    }
    int raw = 0;
    // A wait broken by a signal is retried.
    while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal maps to 128 plus its number, e.g. SIGKILL (9) gives 137.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

}  // namespace tripdesk::faults
