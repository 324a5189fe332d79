#!/usr/bin/env python3
"""Plays a game for minutes on end as a player who keeps playing VS Com.

    scripts/soak.py GAME BUILD [--minutes N] [--copies K] [--seed S]
                    [--cores LIST] [--cores-per-copy K] [--lp-threads N]
                    [--load N] [--malloc-check] [--out DIR] [--min-matches N]

GAME is velka or dorna, BUILD a preset whose programs are built (default,
debug for AddressSanitizer and UBSan, tsan for ThreadSanitizer). Each copy
gets a game folder written from the sample data, an X server, a runtime
folder and a seed of its own (the seeds are printed: --seed S with the same
copy count repeats a run's keys). A copy walks the title to VS Com, picks
both fighters with the arrows and Z, plays the match on random keys (arrows,
Z, A, S, D, each held 10-90 ms, one every 0.1-0.2 s), takes the result and
the select again, and now and then leaves the select for the title and walks
back. Every 30 s it samples each copy's memory, open files and threads and
keeps its screen.

Each copy runs on K cores of its own (--cores-per-copy, default 4, taken in
turn from --cores or from all the machine's), as a player's game runs on a
machine of several cores: the software OpenGL driver then starts drawing
threads of its own, one per core, unless --lp-threads sets their number
(LP_NUM_THREADS; 0 draws on the calling thread). The ThreadSanitizer build
draws on the calling thread unless --lp-threads is given (see below).
--load N adds N busy loops on each of a copy's cores.

A copy that dies, or whose output shows a sanitizer report, is kept under
OUT/copy-N/ (its seed, the game's output with the report, its last screen and
its samples), said so on the terminal, and replaced by a fresh copy with the
next seed. At the end each copy is asked to close (SIGTERM: the game's own
shut-down, where the leak check runs) and must end with 0 and no report.

The table at the end gives, per copy: seed, minutes, matches, reports,
crashes, and memory, files and threads at the first battle and at the end.
Exit status 0 only when no copy crashed or reported.
"""

import argparse
import ctypes
import ctypes.util
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

SCENE_TITLE, SCENE_SELECT, SCENE_BATTLE, SCENE_STORY_SELECT = 2, 3, 5, 16
SCENE_RE = re.compile(rb"scene (-?\d+) entered")
REPORT_RE = re.compile(rb"(ERROR: \w+Sanitizer|WARNING: ThreadSanitizer|runtime error:|"
                       rb"ThreadSanitizer: |LeakSanitizer|AddressSanitizer|"
                       rb"SUMMARY: \w+Sanitizer)")
PLAY_KEYS = ["Up", "Down", "Left", "Right", "z", "a", "s", "d"]
SAMPLE_SECONDS = 30


class Stopped(Exception):
    """The soak is ending: the player leaves whatever it was doing."""


class XTest:
    """Key presses on one X display through the XTest extension."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot open display " + display)
        self.codes = {}

    def _code(self, name):
        if name not in self.codes:
            self.codes[name] = self.x11.XKeysymToKeycode(
                self.dpy, self.x11.XStringToKeysym(name.encode()))
        return self.codes[name]

    def key(self, name, down):
        if not self.dpy:
            raise RuntimeError("display closed")
        self.xtst.XTestFakeKeyEvent(self.dpy, self._code(name), 1 if down else 0, 0)
        self.x11.XFlush(self.dpy)

    def release_all(self):
        for name in PLAY_KEYS + ["Escape", "x"]:
            self.key(name, False)

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None


def parse_cores(text):
    """A taskset list (e.g. 8-11,0-3) as a list of core numbers, in its order:
    the copies take them in turn from the first."""
    cores = []
    for part in (p for p in text.split(",") if p):
        first, _, last = part.partition("-")
        cores.extend(c for c in range(int(first), int(last or first) + 1) if c not in cores)
    return cores


def copy_cores(args, index):
    """The cores of copy INDEX: --cores-per-copy of them, taken in turn."""
    k = max(1, min(args.cores_per_copy, len(args.cores)))
    start = index * k
    return sorted({args.cores[(start + i) % len(args.cores)] for i in range(k)})


def read_status(pid):
    values = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "Threads"):
                    values[key] = int(rest.split()[0])
        values["fds"] = len(os.listdir(f"/proc/{pid}/fd"))
        # The software driver names its drawing threads llvmpipe-N.
        driver_threads = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/comm") as f:
                    if f.read().startswith("llvmpipe-"):
                        driver_threads += 1
            except OSError:
                pass
        values["driver threads"] = driver_threads
        with open(f"/proc/{pid}/maps") as f:
            drivers = sorted(set(re.findall(r"/([\w.-]+)_dri\.so", f.read())))
        values["driver"] = "+".join(drivers) or "none"
    except (OSError, ValueError):
        return None
    return values


class Copy:
    def __init__(self, args, index, seed, base, program):
        self.args, self.index, self.seed = args, index, seed
        self.dir = os.path.join(args.out, f"copy-{index}-seed-{seed}")
        self.rng = random.Random(seed)
        self.matches = 0
        self.reports = 0
        self.crashed = False
        self.first = None  # sample at the first battle
        self.driver = "-"
        self.driver_threads = 0  # the most seen at once
        self.last = None
        self.started = time.time()
        self.ended = None
        self.verdict = ""
        self.scene = None
        self.scene_since = time.time()
        self.log_offset = 0
        self.scenes_seen = 0
        self.stop = threading.Event()
        self.menu_wait = 0.6 if args.build == "default" else 1.5
        shutil.rmtree(self.dir, ignore_errors=True)
        os.makedirs(self.dir)
        game_root = os.path.join(self.dir, "game")
        shutil.copytree(base, game_root, symlinks=True)
        folder = os.path.join(game_root, "dorna") if args.game == "dorna" else game_root
        shutil.copy2(program, os.path.join(folder, args.game))
        self.folder = folder
        runtime = os.path.join(self.dir, "run")
        os.makedirs(runtime, mode=0o700)
        self.log_path = os.path.join(self.dir, "output.txt")
        self.samples = open(os.path.join(self.dir, "samples.txt"), "w")
        with open(os.path.join(self.dir, "seed.txt"), "w") as f:
            f.write(f"{args.game} {args.build} seed {seed}\n")
        self.xserver, self.display = start_xserver(self.dir)
        env = dict(os.environ)
        env.update({
            "DISPLAY": self.display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
            "XDG_RUNTIME_DIR": runtime, "VELKA_STARTUP_TRACE": "1",
            # A large quarantine keeps freed memory poisoned across a match
            # or two of loads, so a late write into it is still seen.
            "ASAN_OPTIONS": "abort_on_error=0:halt_on_error=1:detect_leaks=1:"
                            "quarantine_size_mb=1024",
            "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1",
            "TSAN_OPTIONS": "halt_on_error=1 second_deadlock_stack=1 suppressions="
                            + os.path.join(ROOT, "scripts", "tsan.supp"),
        })
        env.pop("WAYLAND_DISPLAY", None)
        if args.malloc_check:
            env.update({"LD_PRELOAD": "libc_malloc_debug.so.0",
                        "GLIBC_TUNABLES": "glibc.malloc.check=3:glibc.malloc.perturb=165"})
        if args.lp_threads is not None:
            env["LP_NUM_THREADS"] = str(args.lp_threads)
        else:
            env.pop("LP_NUM_THREADS", None)
        if args.build == "tsan" and args.lp_threads is None:
            # The software driver's worker threads are not built with the
            # sanitizer, and its deadlock detector trips over their locks;
            # drawing on the calling thread keeps them out of its way
            # without hiding the game's own reports.
            env.update({"LP_NUM_THREADS": "0", "MESA_SHADER_CACHE_DISABLE": "true"})
        self.lp_threads = env.get("LP_NUM_THREADS", "unset")
        self.cores = copy_cores(args, index)
        command = [os.path.join(folder, args.game)]
        if args.build == "tsan" and subprocess.run(
                ["setarch", os.uname().machine, "-R", "true"],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
            command = ["setarch", os.uname().machine, "-R"] + command
        cores = ",".join(str(c) for c in self.cores)
        command = ["taskset", "-c", cores] + command
        self.loops = []
        for core in self.cores:
            for _ in range(args.load):
                loop = ["taskset", "-c", str(core), "sh", "-c", "while :; do :; done"]
                self.loops.append(subprocess.Popen(loop, start_new_session=True))
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(command, cwd=folder, env=env, stdout=self.log,
                                     stderr=subprocess.STDOUT, start_new_session=True)
        self.keys = None
        self.thread = threading.Thread(target=self.play, daemon=True)
        self.thread.start()

    # -- what the game says --------------------------------------------------
    def read_log(self):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_offset)
                data = f.read()
        except OSError:
            return
        if not data:
            return
        cut = data.rfind(b"\n") + 1
        if cut == 0:
            return
        self.log_offset += cut
        for m in SCENE_RE.finditer(data[:cut]):
            scene = int(m.group(1))
            if scene == SCENE_BATTLE:
                self.matches += 1
            self.scene, self.scene_since = scene, time.time()
            self.scenes_seen += 1
        if REPORT_RE.search(data[:cut]):
            self.reports += 1

    def alive(self):
        return self.proc.poll() is None

    # -- the player -----------------------------------------------------------
    def pause(self, seconds):
        # Every wait of the player ends at once when the soak ends, so the
        # display is never used after finish() has gone on.
        if self.stop.wait(seconds):
            raise Stopped()

    def tap(self, name, hold=0.05):
        self.keys.key(name, True)
        self.pause(hold)
        self.keys.key(name, False)

    def wait_scene(self, scenes, seconds):
        end = time.time() + seconds
        while time.time() < end and not self.stop.is_set() and self.alive():
            if self.scene in scenes:
                return True
            self.pause(0.1)
        return self.scene in scenes

    def random_key(self):
        name = self.rng.choice(PLAY_KEYS)
        hold = self.rng.uniform(0.010, 0.090)
        gap = self.rng.uniform(0.100, 0.200)
        self.keys.key(name, True)
        self.pause(hold)
        self.keys.key(name, False)
        self.pause(max(0.0, gap - hold))

    def play(self):
        # The display is this thread's alone: Xlib is not called from two
        # threads, nor after the display is closed.
        try:
            self._play()
        except Stopped:
            pass
        except Exception as e:  # a display gone with its game
            if self.alive() and not self.stop.is_set():
                print(f"copy {self.index}: player stopped: {e}", flush=True)
        finally:
            if self.keys:
                try:
                    self.keys.release_all()
                except Exception:
                    pass
                self.keys.close()

    def _play(self):
        # The window comes once start-up is done.
        for _ in range(600):
            if self.stop.is_set() or not self.alive():
                return
            if self.scenes_seen:
                break
            self.pause(0.1)
        self.keys = XTest(self.display)
        first_title = True
        while not self.stop.is_set() and self.alive():
            scene = self.scene
            if scene in (SCENE_TITLE, None) or scene < SCENE_TITLE:
                # To VS Com: the cursor starts on the story at the first
                # title and on VS Com once it has been played.
                if not self.wait_scene({SCENE_TITLE}, 60):
                    self.tap("z")
                    continue
                self.pause(1.5)
                if self.args.game == "velka":
                    self.tap("z")  # shows the menu after the intro
                # The menu slides in and takes no keys meanwhile: on a slow
                # build a key too early is lost, so the wait grows each time
                # the walk ends up elsewhere.
                self.pause(self.menu_wait)
                if first_title:
                    for k in ("Down", "Down"):
                        self.tap(k)
                        self.pause(0.3 * self.menu_wait)
                if self.scene == SCENE_TITLE:
                    self.tap("z")
                first_title = False
                if not self.wait_scene({SCENE_SELECT, SCENE_STORY_SELECT}, 15):
                    # A lost key or an item's own menu: out and again.
                    for k in ("x", "x", "Escape"):
                        self.tap(k)
                        self.pause(0.4)
                    first_title = True
                    self.menu_wait = min(8.0, self.menu_wait * 2)
                    self.tap("x")  # the menu's Quit item ...
                    self.pause(0.3 * self.menu_wait)
                    self.tap("Down")  # ... and round to the story
                    self.pause(0.3 * self.menu_wait)
                    self.tap("Down")
                    self.pause(0.3 * self.menu_wait)
                    self.tap("Down")
                    self.pause(0.3 * self.menu_wait)
                    self.tap("z")
                    self.wait_scene({SCENE_SELECT, SCENE_STORY_SELECT}, 10)
                    first_title = False
            elif scene == SCENE_STORY_SELECT:
                self.menu_wait = min(8.0, self.menu_wait * 2)
                self.tap("Escape")
                self.wait_scene({SCENE_TITLE}, 10)
                first_title = True
            elif scene == SCENE_SELECT:
                # Now and then back to the title and round again.
                if self.matches and self.rng.random() < 0.3 and \
                        time.time() - self.scene_since > 2:
                    self.tap("Escape")
                    if self.wait_scene({SCENE_TITLE}, 10):
                        continue
                self.random_key()
            else:
                self.random_key()
                # A scene that stays far too long: leave it through Esc.
                if time.time() - self.scene_since > 900:
                    self.tap("Escape")
                    self.scene_since = time.time()

    # -- samples and the end ---------------------------------------------------
    def sample(self):
        values = read_status(self.proc.pid) if self.alive() else None
        if values:
            self.last = values
            self.driver = values["driver"]
            self.driver_threads = max(self.driver_threads, values["driver threads"])
            if self.first is None and self.matches:
                self.first = values
            self.samples.write(f"{int(time.time() - self.started)} s matches {self.matches} "
                               f"rss {values.get('VmRSS', 0)} kB threads "
                               f"{values.get('Threads', 0)} fds {values['fds']} driver "
                               f"{values['driver']} driver threads {values['driver threads']}\n")
            self.samples.flush()
            shot = os.path.join(self.dir, "screen.png")
            subprocess.run(["import", "-display", self.display, "-window", "root",
                            shot + ".tmp.png"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            if os.path.exists(shot + ".tmp.png"):
                os.replace(shot + ".tmp.png", shot)

    def finish(self, status_note=None):
        self.stop.set()
        self.thread.join()
        status = self.proc.poll()
        if status is None:
            os.kill(self.proc.pid, signal.SIGTERM)
            try:
                status = self.proc.wait(timeout=180)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                status = self.proc.wait()
                status_note = "did not close within 180 s of SIGTERM"
        self.ended = time.time()
        self.log_offset = 0
        self.matches = 0
        self.scenes_seen = 0
        self.reports = 0
        self.read_log()
        if status != 0 or status_note:
            self.crashed = True
        self.verdict = status_note or (f"ended with {status}" if status >= 0
                                       else f"killed by signal {-status}")
        for loop in self.loops:
            loop.kill()
            loop.wait()
        stop_xserver(self.xserver)
        self.samples.close()
        self.log.close()


def start_xserver(folder):
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                             "-screen", "0", "800x600x24"], pass_fds=(write_end,),
                            stdout=subprocess.DEVNULL,
                            stderr=open(os.path.join(folder, "xvfb.txt"), "w"))
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as f:
        while True:
            c = f.read(1)
            if not c or c == b"\n":
                break
            number += c
    if not number:
        raise RuntimeError("Xvfb did not start")
    return proc, ":" + number.decode()


def stop_xserver(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("game", choices=["velka", "dorna"])
    parser.add_argument("build", help="preset: default, debug or tsan")
    parser.add_argument("--minutes", type=float, default=30)
    parser.add_argument("--copies", type=int, default=1)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--cores", default="",
                        help="the cores the copies share, a taskset list taken in its order "
                             "(default: all)")
    parser.add_argument("--cores-per-copy", type=int, default=4,
                        help="cores of each copy, taken in turn from --cores (default 4)")
    parser.add_argument("--lp-threads", type=int, default=None,
                        help="LP_NUM_THREADS, the software driver's drawing threads (default: "
                             "unset, the driver's own choice of one per core)")
    parser.add_argument("--out", default=None)
    parser.add_argument("--load", type=int, default=0,
                        help="busy loops at normal priority on each copy's core, as on a busy "
                             "machine: the game's idle-priority threads then run late")
    parser.add_argument("--malloc-check", action="store_true",
                        help="glibc's checking allocator, freed memory overwritten (for the "
                             "release build: a write into freed memory stops nearer its cause)")
    parser.add_argument("--min-matches", type=int, default=0,
                        help="fail unless the copies together played this many matches")
    parser.add_argument("--grace", type=float, default=0,
                        help="minutes the run may go on past --minutes while the copies have "
                             "played fewer than --min-matches (a slow machine's walk)")
    args = parser.parse_args()
    args.cores = parse_cores(args.cores) if args.cores else sorted(os.sched_getaffinity(0))
    build = os.path.join(ROOT, "build", args.build)
    program = os.path.join(build, "apps", args.game)
    tool = os.path.join(ROOT, "build", "default", "tools", "sampledata")
    if not os.path.exists(tool):
        tool = os.path.join(build, "tools", "sampledata")
    for need in (program, tool):
        if not os.access(need, os.X_OK):
            sys.exit(f"soak: {need} is not built")
    for need in ("Xvfb", "import"):
        if not shutil.which(need):
            sys.exit(f"soak: {need} is not installed (scripts/install-deps.sh)")
    if args.seed is None:
        args.seed = random.SystemRandom().randrange(1, 1 << 31)
    args.out = os.path.abspath(args.out or os.path.join(
        build, "soak", f"{args.game}-{args.seed}"))
    os.makedirs(args.out, exist_ok=True)
    base = os.path.join(args.out, "sample-game")
    if not os.path.isdir(base):
        subprocess.run([tool, base + ".tmp", "--earlier-game"], check=True,
                       stdout=subprocess.DEVNULL)
        os.replace(base + ".tmp", base)
    print(f"soak: {args.game} ({args.build}), {args.copies} copies, {args.minutes:g} minutes, "
          f"seeds {args.seed}..{args.seed + args.copies - 1}, into {args.out}", flush=True)

    # Asked to stop (Ctrl+C, SIGTERM): the copies are closed as at the end.
    def stop_early(signum, frame):
        raise KeyboardInterrupt
    signal.signal(signal.SIGTERM, stop_early)
    next_seed = args.seed
    copies = []
    done = []
    try:
        for i in range(args.copies):
            copies.append(Copy(args, i, next_seed, base, program))
            next_seed += 1
        end = time.time() + args.minutes * 60
        last_sample = 0
        while time.time() < end or (
                time.time() < end + args.grace * 60 and
                sum(c.matches for c in done + [c for c in copies if c]) < args.min_matches):
            time.sleep(0.5)
            copies = [c for c in copies if c]
            if not copies:
                break
            for i, c in enumerate(copies):
                c.read_log()
                if not c.alive() or c.reports:
                    time.sleep(1)  # the rest of a report
                    c.finish()
                    print(f"soak: copy {c.index} (seed {c.seed}) {c.verdict}"
                          f"{', sanitizer report' if c.reports else ''} after "
                          f"{(c.ended - c.started) / 60:.1f} min: kept in {c.dir}", flush=True)
                    done.append(c)
                    if sum(1 for d in done if d.crashed or d.reports) >= 3 * args.copies:
                        print("soak: too many copies failed; the others play on", flush=True)
                        copies[i] = None
                        continue
                    copies[i] = Copy(args, c.index, next_seed, base, program)
                    next_seed += 1
            if time.time() - last_sample >= SAMPLE_SECONDS:
                last_sample = time.time()
                for c in copies:
                    if c:
                        c.sample()
    except KeyboardInterrupt:
        print("soak: stopped early", flush=True)
    for c in [c for c in copies if c]:
        c.sample()
        c.finish()
        if c.crashed or c.reports:
            print(f"soak: copy {c.index} (seed {c.seed}) {c.verdict}"
                  f"{', sanitizer report' if c.reports else ''} at its close: kept in {c.dir}",
                  flush=True)
        done.append(c)

    def fmt(v, key):
        return str(v.get(key, "-")) if v else "-"

    lines = [f"# {args.game} {args.build}: {len(done)} copies, seeds from {args.seed}",
             "| copy | seed | cores | LP_NUM_THREADS | driver | driver threads | minutes "
             "| matches | reports | crashes | verdict | RSS kB first battle / end | threads "
             "| fds |",
             "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"]
    for c in done:
        lines.append(
            f"| {c.index} | {c.seed} | {','.join(map(str, c.cores))} | {c.lp_threads} | "
            f"{c.driver} | {c.driver_threads} | {(c.ended - c.started) / 60:.1f} | {c.matches} | "
            f"{c.reports} | {1 if c.crashed else 0} | {c.verdict} | "
            f"{fmt(c.first, 'VmRSS')} / {fmt(c.last, 'VmRSS')} | "
            f"{fmt(c.first, 'Threads')} / {fmt(c.last, 'Threads')} | "
            f"{fmt(c.first, 'fds')} / {fmt(c.last, 'fds')} |")
    bad = [c for c in done if c.crashed or c.reports]
    lines.append(f"total: {sum((c.ended - c.started) for c in done) / 3600:.2f} copy-hours, "
                 f"{sum(c.matches for c in done)} matches, "
                 f"{sum(c.reports for c in done)} reports, "
                 f"{sum(1 for c in done if c.crashed)} crashes")
    text = "\n".join(lines) + "\n"
    with open(os.path.join(args.out, "table.md"), "w") as f:
        f.write(text)
    print(text, end="")
    # Clean copies leave only their table row behind.
    for c in done:
        if not (c.crashed or c.reports) and sum(d.matches for d in done) >= args.min_matches:
            shutil.rmtree(c.dir, ignore_errors=True)
    played = sum(c.matches for c in done)
    if played < args.min_matches:
        print(f"soak: {played} matches played, fewer than {args.min_matches}: the walk to VS Com "
              f"broke (screens kept in {args.out})", flush=True)
        sys.exit(1)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
