// How long the table splitter takes on one line of N fields: linear in the line's
// length, so a 1 MB line of a broken table costs milliseconds, not seconds.
#include <benchmark/benchmark.h>

#include <string>

#include "StringUtil.h"

namespace {

void splitLongLine(benchmark::State& state) {
    std::string line;
    for (int64_t i = 0; i < state.range(0); ++i) line += "12345,";
    for (auto _ : state) {
        auto pieces = StringUtil::sharedStrUtil()->split(line.c_str(), ",");
        benchmark::DoNotOptimize(pieces);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(line.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(splitLongLine)->RangeMultiplier(8)->Range(64, 1 << 18)->Complexity();

}  // namespace

BENCHMARK_MAIN();
