// Plays on several threads; see ParallelRuns.h.
#include "ParallelRuns.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace levels {

std::vector<RunOutcome> runAll(const GameRunner& runner, const std::vector<PlayJob>& plays,
                               int jobs, const std::string& workDir) {
    std::vector<RunOutcome> out(plays.size());
    // Shared by the workers: each fetch hands out an index once, so no play runs twice and a free
    // thread takes the next one. `out` has its full size beforehand, so threads write to separate
    // elements without a lock.
    std::atomic<std::size_t> next{0};
    auto work = [&](int worker) {
        const std::filesystem::path dir =
            std::filesystem::path(workDir) / ("worker" + std::to_string(worker));
        std::filesystem::create_directories(dir);
        for (std::size_t i = next++; i < plays.size(); i = next++)
            out[i] = runner.run(plays[i].level, plays[i].play, dir.string());
    };
    std::vector<std::thread> threads;
    // No more threads than plays, but at least one, even when `jobs` is 0.
    const int n = std::max(1, std::min<int>(jobs, int(plays.size())));
    for (int w = 0; w < n; ++w) threads.emplace_back(work, w);
    for (auto& t : threads) t.join();
    return out;
}

}  // namespace levels
