#!/usr/bin/env python3
"""Start-up time: from process start to the end of the first frame of a level, headless.

    bench/startup.py BUILD/brimble [OTHER/brimble ...] [--level N] [--runs R]

Runs each game binary R times, interleaved so that the machine's load falls on all alike, and
prints the median and the fastest time until the first frame's trace line arrives (the trace is
line-buffered through stdbuf, so the line leaves the moment the frame ends).
"""
import argparse
import statistics
import subprocess
import tempfile
import time


def first_frame_ms(exe, level, data_dir):
    args = ["stdbuf", "-oL", exe, "--headless", "--level", str(level), "--frames", "1",
            "--data-dir", data_dir, "--trace", "-"]
    start = time.perf_counter()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
    first = p.stdout.read(1)
    ms = (time.perf_counter() - start) * 1000
    p.stdout.read()
    if p.wait() != 0 or not first:
        raise SystemExit(f"{exe} failed (exit {p.returncode})")
    return ms


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binaries", nargs="+")
    ap.add_argument("--level", type=int, default=1)
    ap.add_argument("--runs", type=int, default=21)
    a = ap.parse_args()
    times = {exe: [] for exe in a.binaries}
    with tempfile.TemporaryDirectory(prefix="brimble-startup-") as data:
        for exe in a.binaries:
            first_frame_ms(exe, a.level, data)  # warms the file cache
        for _ in range(a.runs):
            for exe in a.binaries:
                times[exe].append(first_frame_ms(exe, a.level, data))
    for exe, t in times.items():
        print(f"{exe}: first frame of level {a.level} after {statistics.median(t):.1f} ms "
              f"(median of {a.runs}, fastest {min(t):.1f} ms)")


if __name__ == "__main__":
    main()
