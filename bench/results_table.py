#!/usr/bin/env python3
"""Turns a JSON report of oivnorvnodes_bench into the results table of
bench/README.md, followed by every other benchmark of the report with its
counters. With repetitions, the medians of the repetitions are shown.

    oivnorvnodes_bench --benchmark_out=results.json --benchmark_out_format=json
    python3 bench/results_table.py results.json
"""
import json
import sys

CASES = ["Arrow", "Star", "Tree", "Horizon", "Separator"]
GLYPHS = {"Arrow": "OivCompassArrow", "Star": "OivCompassStar", "Tree": "OivCompassXmas"}


def load(path):
    with open(path) as f:
        report = json.load(f)
    runs = {}
    medians = {}
    for run in report["benchmarks"]:
        # Drop the parts the library appends: /real_time, /iterations:1 ...
        parts = [part for part in run["run_name"].split("/")
                 if part not in ("real_time", "manual_time")
                 and not part.startswith(("iterations:", "min_time:"))]
        name = "/".join(parts)
        if run.get("run_type", "iteration") == "iteration":
            runs.setdefault(name, run)
        elif run.get("aggregate_name") == "median":
            medians[name] = run
    runs.update(medians)
    return report["context"], runs


# Counters every run has, left out of the listing of the other benchmarks.
STANDARD_KEYS = {"name", "run_name", "run_type", "family_index", "per_family_instance_index",
                 "repetitions", "repetition_index", "threads", "iterations", "real_time",
                 "cpu_time", "time_unit", "aggregate_name", "aggregate_unit", "error_occurred",
                 "error_message"}


def main(path):
    context, runs = load(path)
    shown = set()

    def cell(name, show):
        shown.add(name)
        run = runs.get(name)
        if run is None:
            return "—"
        if run.get("error_occurred"):
            return "error: " + run.get("error_message", "")
        return show(run)

    def us(value):
        return f"{value:.3f}" if value < 1 else f"{value:.1f}" if value < 100 else f"{value:.0f}"

    rows = [
        ("frame with the overlay, µs", "BM_FrameCost/{}", lambda r: us(r["overlay_us"]), ""),
        ("same transforms and glyph, no callback child, µs", "BM_FrameCost/{}",
         lambda r: us(r["plain_us"]), ""),
        ("extra time over that graph", "BM_FrameCost/{}",
         lambda r: f"{us(r['extra_us'])} µs, {r['extra_pct']:+.0f} %", "≤ 10 %"),
        ("that graph with render caching off, µs", "BM_FrameCost/{}",
         lambda r: us(r["uncached_us"]), ""),
        ("callback alone, still camera: µs (÷ empty frame; ÷ bare action)", "BM_Callback/{}/still",
         lambda r: f"{us(r['call_us'])} ({r['per_empty_frame']:.3f}; {r['per_bare_action']:.3f})",
         "≤ 0.1 compass, ≤ 0.25 horizon"),
        ("callback alone, moving camera: µs (÷ empty frame; ÷ bare action)", "BM_Callback/{}/moving",
         lambda r: f"{us(r['call_us'])} ({r['per_empty_frame']:.3f}; {r['per_bare_action']:.3f})",
         "≤ 0.1 compass, ≤ 0.25 horizon"),
        ("notifications per call, moving camera", "BM_Callback/{}/moving",
         lambda r: f"{r['notifications']:.2f}", ""),
        ("heap allocations per frame, still camera", "BM_FrameCounts/{}",
         lambda r: f"{r['allocs']:.2f}", "0 (tree: —)"),
        ("… of them in the GL driver, not counted above", "BM_FrameCounts/{}",
         lambda r: f"{r['driver_allocs']:.1f}", ""),
        ("notifications reaching the host's root per frame", "BM_FrameCounts/{}",
         lambda r: f"{r['notifications'] + r['expected_notifications']:.0f}"
         + (" (whichChild)" if r["expected_notifications"] else ""),
         "0 (tree: 1, whichChild)"),
        ("host scene alone, µs", "BM_HostCaching/{}", lambda r: us(r["host_us"]), ""),
        ("host scene, overlay inside its root", "BM_HostCaching/{}",
         lambda r: f"{us(r['inside_us'])} µs, ×{r['inside_x']:.2f}", ""),
        ("host scene, overlay in a branch beside it", "BM_HostCaching/{}",
         lambda r: f"{us(r['beside_us'])} µs, ×{r['beside_x']:.2f}", ""),
        ("build the overlay as set up: µs, allocations, bytes, nodes", "BM_BuildOverlay/{}",
         lambda r: f"{us(r['real_time'] / 1000)}, {r['allocs']:.0f}, {r['bytes']:.0f}, {r['nodes']:.0f}",
         ""),
    ]
    glyph_row = ("build the glyph alone: µs, allocations, bytes, nodes",
                 lambda r: f"{us(r['real_time'] / 1000)}, {r['allocs']:.0f}, {r['bytes']:.0f}, {r['nodes']:.0f}")

    print("| | " + " | ".join(CASES) + " | target |")
    print("|---|" + "---|" * len(CASES) + "---|")
    for label, pattern, show, target in rows:
        cells = [cell(pattern.format(case), show) for case in CASES]
        print(f"| {label} | " + " | ".join(cells) + f" | {target} |")
    cells = [cell("BM_Build/" + GLYPHS[case], glyph_row[1]) if case in GLYPHS else "—"
             for case in CASES]
    print(f"| {glyph_row[0]} | " + " | ".join(cells) + " | |")

    def build(name):
        return cell("BM_Build/" + name, glyph_row[1])

    shown.update(("BM_EmptyFrame", "BM_Init"))
    empty = runs.get("BM_EmptyFrame")
    init = runs.get("BM_Init")
    print()
    print(f"Empty frame (the render action over a bare camera): "
          f"{us(empty['real_time'] / 1000) if empty else '—'} µs; the bare action run over and "
          f"over without clears: {us(empty['bare_action_us']) if empty else '—'} µs. "
          f"`OivNorvNodes::init`: "
          + (f"{us(init['real_time'] / 1000)} µs, {init['allocs']:.0f} allocations, "
             f"{init['bytes']:.0f} bytes. " if init else "—. ")
          + f"Build (µs, allocations, bytes, nodes): `OivCompass` {build('OivCompass')}; "
          f"`OivHorizonGiro` {build('OivHorizonGiro')}; `OivSeparator` {build('OivSeparator')}; "
          f"`OivSpan3` {build('OivSpan3')}, with a box {build('OivSpan3Box')}.")
    others = sorted(name for name in runs if name not in shown)
    if others:
        print()
        print("| benchmark | time | counters |")
        print("|---|---|---|")
    for name in others:
        run = runs[name]
        if run.get("error_occurred"):
            print(f"| {name} | error: {run.get('error_message', '')} | |")
            continue
        counters = ", ".join(f"{key} {us(value)}" for key, value in sorted(run.items())
                             if key not in STANDARD_KEYS and isinstance(value, (int, float)))
        print(f"| {name} | {us(run['real_time'])} {run.get('time_unit', 'ns')} | {counters} |")

    print()
    print(f"Machine: x86_64, {context.get('num_cpus', '?')} cores at "
          f"{context.get('mhz_per_cpu', '?')} MHz, {context.get('gl_renderer', '?')}.")


if __name__ == "__main__":
    main(sys.argv[1])
