// Runs a program to its end and reports what it cost: the CPU time of its main
// thread (read from /proc while it is a zombie, before it is reaped), the CPU
// time of all its threads, its peak resident memory and its wall time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ChildProcess {
    int status = -1;            ///< exit code, -1 when it did not exit normally
    std::string output;         ///< what it wrote on stdout (when captured)
    double mainThreadCpuS = 0;  ///< on-CPU time of its main thread
    double cpuS = 0;            ///< user and system time of all its threads
    long maxRssKiB = 0;         ///< peak resident memory
    double wallS = 0;           ///< from just before it started to its end
    int64_t startNs = 0;        ///< the monotonic clock just before it started

    /// Runs `argv` (argv[0] a path) with stderr thrown away; stdout is kept when
    /// `captureOutput`, else thrown away too.
    static ChildProcess run(const std::vector<std::string>& argv, bool captureOutput);
    /// The path of the running program.
    static std::string selfPath();
};

}  // namespace bench
