#!/usr/bin/env python3
"""CPU per frame of a game's scripted frames, composed from what changed
against the same frames composed whole (CORVELLA_FULL_FRAMES=1), paired in
every round.

    bench/damage_frames.py <program> <script> <from> <to> [rounds]

Each round runs the program headless four times, in turn with and without
whole frames, to frame <from> and to frame <to>; a side's CPU per frame is
(CPU to <to> - CPU to <from>) / (<to> - <from>), CPU being user + system
time of the process and all its threads. Prints the medians of both sides
(us per frame) and the per-round ratio damage / whole with its 10th and 90th
percentiles. Every run starts from the same empty home, so saved games and
picture orders do not carry over."""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def cpu_of(program, script, frames, whole, home):
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    env = dict(os.environ, HOME=home, XDG_DATA_HOME=os.path.join(home, "data"))
    env.pop("CORVELLA_FULL_FRAMES", None)
    if whole:
        env["CORVELLA_FULL_FRAMES"] = "1"
    proc = subprocess.Popen([os.path.abspath(program), "--headless", "--quiet", "--frames", str(frames), "--script", os.path.abspath(script)],
                            env=env, cwd=home, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        sys.exit(f"{program} ended with status {status}")
    return usage.ru_utime + usage.ru_stime


def percentile(values, q):
    v = sorted(values)
    return v[int(q * (len(v) - 1) + 0.5)]


def main():
    program, script, start, end = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    rounds = int(sys.argv[5]) if len(sys.argv) > 5 else 10
    home = tempfile.mkdtemp(prefix="damage-frames-")
    damage, whole, ratio = [], [], []
    for _ in range(rounds):
        per = {}
        for side in (False, True):
            cost = cpu_of(program, script, end, side, home) - cpu_of(program, script, start, side, home)
            per[side] = max(cost, 1e-6) / (end - start) * 1e6
        damage.append(per[False])
        whole.append(per[True])
        ratio.append(per[False] / per[True])
    shutil.rmtree(home, ignore_errors=True)
    print(f"frames {start}..{end}, {rounds} rounds: damage {statistics.median(damage):.0f} us/frame, "
          f"whole {statistics.median(whole):.0f} us/frame; damage / whole {statistics.median(ratio):.3f}x "
          f"(p10 {percentile(ratio, 0.1):.3f}, p90 {percentile(ratio, 0.9):.3f})")


if __name__ == "__main__":
    main()
