#!/usr/bin/env python3
"""The scene switch: from the tap on a level's pad in its world's area scene to the first frame of
play of the level, in the real game in a window (Xvfb, Mesa llvmpipe, 1280 x 720), without the
waits the game makes on purpose on the way.

The game starts in the area scene with a save in which every level is open (written by the
padvinder-save tool), its log going into a pipe that this script reads and stamps line by line.
After the area's entry (START_WAIT seconds) the pad is tapped twice with real mouse clicks
(xdotool): the first tap selects the level, the second loads it. The moments:

  tap        the second click is given to the X server (the script's clock)
  taken      "[Menu] page /spelen/wereld/...": the game took the tap and starts the exit cover
  started    "[Main] STARTING": the level scene is built and awake, its first frame runs
  read       "[Main-RUNTIME] ~~~~ LOAD ": the level manager's wait is over, the file is read
  loaded     "[Main] Level Loaded !": the grid is built (OnDone); the frame that shows it follows

The waits made on purpose: the exit cover's 1 s (real time) between the tap and the scene load,
and the level manager's 0.5 s (game time) between the level's first frame and reading its file.
The switch is loaded - tap - 1.5 s + one frame (the run's median frame from --stats, for the frame
that shows the built level): the time the tap costs beyond those waits. The level manager's wait is
game time, and the first frame's time step holds the scene load, so that wait can end up to one
scene load early in real time; "scene load" (started - tap - 1 s: the tap taken, the area unloaded,
the level parsed, built and woken) is printed beside it as a check.

  bench/scene_switch.py BUILD_DIR [--level 03_Tisti_05] [--pad X,Y] [--runs 5] [--cores 3-5]

The pad's place is where the area scene's camera shows it in a 1280 x 720 window (pixels from the
top-left corner); the defaults are the six pads of Tisti's area (08_AreaSelect_Tisti), the world
of the heaviest levels: for a level of another world give --pad. Each run dumps the game's state
at its end and counts only when the level asked for is the scene running then; the number of
objects in it is printed. --verbose prints every log line with its time since the tap.
"""

import argparse
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

START_WAIT = 5.0  # seconds from the game's start until the area's pads take taps
SELECT_WAIT = 1.0  # seconds between the tap that selects and the tap that loads
RUN_SECONDS = 14  # game seconds each run lasts (the game stops by itself)
# The pads of Tisti's area scene in a 1280 x 720 window, level number -> pixel (from the top left).
PADS = {1: (329, 366), 2: (464, 297), 3: (580, 351), 4: (694, 292), 5: (820, 352), 6: (913, 292)}

MARKS = {
    "taken": "[Menu] page /spelen/wereld/",
    "started": "[Main] STARTING",
    "read": "[Main-RUNTIME] ~~~~ LOAD ",
    "loaded": "[Main] Level Loaded !",
}
COVER_WAIT = 1.0  # the exit cover, real time
LEVEL_WAIT = 0.5  # the level manager's wait, game time


def count_objects(objects):
    return sum(1 + count_objects(o.get("children", [])) for o in objects)


def unlocked_save(tool, work):
    """A save file in which every level of every world is open."""
    new = os.path.join(work, "new.gd")
    subprocess.run([tool, "new", new], check=True, stdout=subprocess.DEVNULL)
    record = json.loads(subprocess.run([tool, "dump", new], check=True, capture_output=True, text=True).stdout)
    record["Name"] = "Sam"
    record["FirstStart"] = False
    for world in ("Orion", "Kalambi", "Tisti"):
        record[world + "UnlockedLevels"] = 6
        record["WorldDico"][world] = 6
    with open(os.path.join(work, "open.json"), "w") as out:
        json.dump(record, out)
    save = os.path.join(work, "playerDataSaved08.gd")
    subprocess.run([tool, "write", os.path.join(work, "open.json"), save], check=True, stdout=subprocess.DEVNULL)
    return save


def start_display(work):
    """A private Xvfb (no TCP listener) and its display name."""
    for number in range(140, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.log"), "w"))
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            time.sleep(0.05)
        server.kill()
    sys.exit("no free display for Xvfb")


def one_run(args, game, save, work, display):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    shutil.copy(save, os.path.join(data, "playerDataSaved08.gd"))
    log = os.path.join(work, "log.pipe")
    if os.path.exists(log):
        os.remove(log)
    os.mkfifo(log)
    dump = os.path.join(work, "state.json")
    area = "08_AreaSelect_" + args.level.split("_")[1]
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
    command = ["taskset", "-c", args.cores, game, "--level", area, "--seconds", str(RUN_SECONDS), "--stats",
               "--data-dir", data, "--log-file", log, "--dump-state", dump]
    player = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    stamps = {}
    lines = []

    def read_log():
        with open(log) as pipe:
            for line in pipe:
                now = time.monotonic()
                lines.append((now, line.rstrip("\n")))
                for name, text in MARKS.items():
                    if name not in stamps and line.startswith(text):
                        stamps[name] = now

    reader = threading.Thread(target=read_log, daemon=True)
    reader.start()
    time.sleep(START_WAIT)
    x, y = args.pad
    click = ["xdotool", "mousemove", str(x), str(y), "click", "1"]
    subprocess.run(click, env=env, check=True)
    time.sleep(SELECT_WAIT)
    tap = time.monotonic()
    subprocess.run(click, env=env, check=True)
    out, _ = player.communicate(timeout=RUN_SECONDS * 4)
    reader.join(timeout=5)
    if player.returncode != 0:
        sys.exit(f"the game failed ({player.returncode}):\n{out}\n" + "\n".join(l for _, l in lines[-20:]))
    missing = [name for name in MARKS if name not in stamps]
    if missing:
        sys.exit(f"the log never said {', '.join(MARKS[m] for m in missing)}; log:\n" + "\n".join(l for _, l in lines[-30:]))
    if args.verbose:
        for at, line in lines:
            print(f"  {(at - tap) * 1000:8.1f} ms  {line}")
    with open(dump) as state:
        dumped = json.load(state)
    scene = dumped.get("scene", "")
    if scene != args.level:
        sys.exit(f"the run ended in {scene!r}, not in {args.level}: is --pad the pad of that level?")
    frame = next((float(l.split()[2]) for l in out.splitlines() if l.startswith("stats: frame ")), 0.0) / 1000
    return {
        "tap taken": stamps["taken"] - tap,
        "tap to level start": stamps["started"] - tap,
        "scene load": stamps["started"] - tap - COVER_WAIT,
        "level start to grid": stamps["loaded"] - stamps["started"],
        "file and grid": stamps["loaded"] - stamps["read"],
        "frame": frame,
        "switch": stamps["loaded"] - tap - COVER_WAIT - LEVEL_WAIT + frame,
        "objects": count_objects(dumped.get("objects", [])),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--level", default="03_Tisti_05")
    parser.add_argument("--pad", type=lambda t: tuple(int(v) for v in t.split(",")))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cores", default="3-5")
    parser.add_argument("--verbose", action="store_true", help="every log line, with its time since the tap")
    args = parser.parse_args()
    if args.pad is None:
        args.pad = PADS[int(args.level.rsplit("_", 1)[1])]
    for program in ("Xvfb", "xdotool"):
        if shutil.which(program) is None:
            sys.exit(f"needs {program}: apt-get install xvfb xdotool")
    build = os.path.realpath(args.build)
    game = os.path.join(build, "src/app/padvinder")
    tool = os.path.join(build, "tools/padvinder-save/padvinder-save")
    work = tempfile.mkdtemp(prefix="scene-switch-")
    server, display = start_display(work)
    try:
        save = unlocked_save(tool, work)
        print(f"machine: {os.cpu_count()} cores, game pinned to {args.cores}; load {os.getloadavg()[0]:.1f}")
        runs = []
        for run in range(1, args.runs + 1):
            result = one_run(args, game, save, work, display)
            runs.append(result)
            print(f"run {run}: " + ", ".join(
                f"{k} {v * 1000:.0f} ms" if k != "objects" else f"{v} objects" for k, v in result.items()))
        median = {k: statistics.median(r[k] for r in runs) for k in runs[0] if k != "objects"}
        print(f"median of {args.runs} runs ({args.level}, {runs[0]['objects']} objects): " +
              ", ".join(f"{k} {v * 1000:.0f} ms" for k, v in median.items()))
    finally:
        server.kill()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
