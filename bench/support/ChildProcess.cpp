// Runs a program to its end and reports what it cost; see ChildProcess.h.
#include "bench/support/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "platform/runner/FrameProfiler.h"

// run sets up the child's descriptors with spawn file actions, starts it, drains its pipe, waits
// for its exit without reaping it, reads its /proc entry and only then collects it with wait4. The
// order matters: the pipe is emptied before the wait, and the /proc entry has to exist still when
// it is read. If the pipe or the spawn fails, the caller gets a result whose status is still -1.
extern char** environ;

namespace bench {

std::string ChildProcess::selfPath() {
    char buf[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the length it returns.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, size_t(n)) : std::string();
}

ChildProcess ChildProcess::run(const std::vector<std::string>& argv, bool captureOutput) {
    ChildProcess r;
    int out[2] = {-1, -1};
    if (captureOutput && pipe(out) != 0) return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    r.startNs = runner::FrameProfiler::nowNs();
    int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own write end here, or the read loop below would never see end of file.
    if (captureOutput) close(out[1]);
    if (failed) {
        if (captureOutput) close(out[0]);
        return r;
    }
    if (captureOutput) {
        char buf[4096];
        // Reading to end of file before waiting keeps a child that writes more than the pipe holds
        // from blocking forever.
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.output.append(buf, size_t(n));
        close(out[0]);
    }
    // A zombie still has its threads' accounts: read the main thread's before reaping.
    siginfo_t info{};
    waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT);
    r.wallS = double(runner::FrameProfiler::nowNs() - r.startNs) * 1e-9;
    std::ifstream sched("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                        "/schedstat");
    unsigned long long onCpuNs = 0;
    if (sched >> onCpuNs) r.mainThreadCpuS = double(onCpuNs) * 1e-9;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // A child ended by a signal also reports -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.cpuS = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.maxRssKiB = usage.ru_maxrss;
    return r;
}

}  // namespace bench
