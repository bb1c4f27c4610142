#!/usr/bin/env python3
"""Turns the benchmarks' JSON (build-bench/results) into the one table scripts/bench
prints. `table.py --heaviest level.json` names the level whose headless frame in
the rain costs most."""
import json
import os
import re
import sys
import time


def load(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {"benchmarks": [], "context": {}}


def pick(data, prefix, aggregate="median"):
    """The benchmarks whose run name starts with `prefix`: the median of repeated
    ones, the single run of the others, skipped ones left out."""
    rows = {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        if not name.startswith(prefix):
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != aggregate:
            continue
        if b.get("run_type") == "iteration" and name in rows:
            continue
        rows[name] = b
    return rows


def level_of(name):
    m = re.search(r"/(\d+)(/|$)", name)
    return int(m.group(1)) if m else 0


def rain_rows(level_json):
    rows = []
    for name, b in pick(level_json, "BM_RainFrame/").items():
        rows.append((level_of(name), b))
    return sorted(rows)


def heaviest(level_json):
    rows = rain_rows(level_json)
    return max(rows, key=lambda r: r[1]["frame_us"])[0] if rows else 2


def ms(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * scale


def f(v, digits=1):
    return "—" if v is None else f"{v:.{digits}f}"


def table(results):
    level = load(os.path.join(results, "level.json"))
    process = load(os.path.join(results, "process.json"))
    render = load(os.path.join(results, "render.json"))
    ctx = level.get("context") or process.get("context") or {}
    cores = ctx.get("num_cpus", os.cpu_count())
    load_avg = ", ".join(f"{x:.1f}" for x in ctx.get("load_avg", [])) or "?"
    out = []
    out.append(f"Citrus Storm benchmarks, {time.strftime('%Y-%m-%d')}: {cores} cores "
               f"(load average {load_avg}), Release build, `scripts/bench`.")
    out.append("")

    rows = rain_rows(level)
    top = heaviest(level)
    out.append("Headless frame in the rain (µs per frame, mean over 8 s of rain, median of 5 runs; "
               "the bare step is a shadow of the level's world, synced to it before each of its "
               "steps and stepped alone, in the same run; goal: frame / bare step ≤ 1.2):")
    out.append("")
    out.append("| level | replay | bodies | frame | world step | rest of the level's update "
               "| actions and timers | drawing | bare step | frame / bare step "
               "| allocations per frame (most in a frame) |")
    out.append("|---|---|---|---|---|---|---|---|---|---|---|")
    for n, b in rows:
        mark = " (heaviest)" if n == top else ""
        out.append(f"| {n}{mark} | {b.get('label', '')} | {b['bodies']:.0f} | {f(b['frame_us'])} "
                   f"| {f(b['step_us'])} | {f(b['level_rest_us'])} "
                   f"| {f(b['actions_us'] + b['timers_us'])} | {f(b['draw_us'])} "
                   f"| {f(b['bare_step_us'])} | {f(b['frame_per_bare_step'], 2)} "
                   f"| {f(b['allocs_per_frame'], 3)} ({b['allocs_max']:.0f}) |")
    out.append("")

    first = {level_of(k): ms(v) for k, v in pick(level, "BM_SceneBuildFirst/", "mean").items()}
    later = {level_of(k): ms(v) for k, v in pick(level, "BM_SceneBuildLater/", "mean").items()}
    if first or later:
        out.append("Level scene build (ms), the first in a new process / again in a warm one: "
                   + ", ".join(f"level {n} {f(first.get(n))} / {f(later.get(n))}"
                               for n in sorted(set(first) | set(later))) + ".")
        out.append("")

    out.append("| whole runs (level %d) | ours | target |" % int(os.environ.get("CITRUS_BENCH_LEVEL", top)))
    out.append("|---|---|---|")
    start = pick(process, "BM_StartToFirstFrame/")
    for key, what, target in (("windowed:0", "start to first frame, headless (ms)", "< 150"),
                              ("windowed:1", "start to first frame, windowed (ms)", "< 250")):
        b = next((v for k, v in start.items() if key in k), None)
        out.append(f"| {what} | {f(b['median_ms'] if b else None)} | {target} |")
    peak = pick(process, "BM_PeakMemoryInTheRain/")
    for key, what in (("windowed:0", "peak memory through the rain, headless (MiB)"),
                      ("windowed:1", "peak memory through the rain, windowed (MiB)")):
        b = next((v for k, v in peak.items() if key in k), None)
        out.append(f"| {what} | {f(b['peak_mib'] if b else None)} | |")
    gl = next(iter(pick(render, "BM_LevelFrameGl").values()), None)
    if gl:
        out.append(f"| GL frame under Xvfb with glFinish (ms); main-thread CPU (µs) "
                   f"| {f(ms(gl))}; {f(gl['main_cpu_us'], 0)} | |")
        out.append(f"| GL batches; vertices per frame | {gl['batches']:.0f}; {gl['vertices']:.0f} | |")
    out.append("")

    levels = pick(process, "BM_LevelAgainstLove/")
    out.append("The game windowed in the rain of level %d against LÖVE 11.4 drawing and stepping "
               "the same level (bench/peer/love/level), under Xvfb, side by side (per frame, "
               "from runs of 480 and 960 frames, median of 3 pairs):"
               % int(os.environ.get("CITRUS_BENCH_LEVEL", top)))
    out.append("")
    out.append("| window | main-thread CPU, ours / LÖVE (µs) | ratio | all threads, ours / LÖVE (µs) "
               "| ratio | peak memory, ours / LÖVE (MiB) | ratio | target |")
    out.append("|---|---|---|---|---|---|---|---|")
    for key, what in (("large:0", "1136x640"), ("large:1", "1920x1080")):
        b = next((v for k, v in levels.items() if key in k), None)
        if not b:
            out.append(f"| {what} | (not measured) | | | | | | |")
            continue
        out.append(f"| {what} | {f(b['ours_main_us'], 0)} / {f(b['love_main_us'], 0)} "
                   f"| {f(b['main_ratio'], 2)} | {f(b['ours_all_threads_us'], 0)} / "
                   f"{f(b['love_all_threads_us'], 0)} | {f(b['all_ratio'], 2)} "
                   f"| {f(b['ours_peak_mib'])} / {f(b['love_peak_mib'])} | {f(b['peak_ratio'], 2)} "
                   f"| each ≤ 0.8 |")
    out.append("")

    base = load(os.path.join(results, "baseline.json"))
    base_rows = dict(rain_rows(base))
    if base_rows:
        out.append("The headless frame against a build of the code before this round "
                   "(`CITRUS_BENCH_BASELINE`), run right after ours on the same machine:")
        out.append("")
        out.append("| level | frame, ours (µs) | frame, before (µs) | ours / before | target |")
        out.append("|---|---|---|---|---|")
        ours = dict(rows)
        for n in sorted(base_rows):
            if n in ours:
                o, b0 = ours[n]["frame_us"], base_rows[n]["frame_us"]
                out.append(f"| {n} | {f(o)} | {f(b0)} | {f(o / b0, 2)} | ≤ 0.75 |")
        out.append("")

    peer = next(iter(pick(process, "BM_PeerScene").values()), None)
    out.append("The same scene in our engine and in LÖVE 11.4, windowed under Xvfb, side by side "
               "(per frame, from runs of 1140 and 2280 frames, median of 5 pairs):")
    out.append("")
    out.append("| | ours | LÖVE | ours / LÖVE | target |")
    out.append("|---|---|---|---|---|")
    if peer:
        out.append(f"| main-thread CPU per frame (µs) | {f(peer['ours_main_us'])} "
                   f"| {f(peer['love_main_us'])} | {f(peer['main_ratio'], 2)} | ≤ 0.8 |")
        out.append(f"| CPU of all threads per frame (µs) | {f(peer['ours_all_threads_us'], 0)} "
                   f"| {f(peer['love_all_threads_us'], 0)} "
                   f"| {f(peer['ours_all_threads_us'] / peer['love_all_threads_us'], 2)} | |")
        out.append(f"| peak memory (MiB) | {f(peer['ours_peak_mib'])} | {f(peer['love_peak_mib'])} "
                   f"| {f(peer['peak_ratio'], 2)} | ≤ 0.8 |")
    else:
        out.append("| (not measured: no DISPLAY, no `love` or no peer program) | | | | |")
    return "\n".join(out)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--heaviest":
        print(heaviest(load(sys.argv[2])))
        return
    print(table(sys.argv[1] if len(sys.argv) > 1 else "build-bench/results"))


if __name__ == "__main__":
    main()
