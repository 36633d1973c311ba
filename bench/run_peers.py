#!/usr/bin/python3
"""Runs the editor's benchmarks beside their peers in one run and prints the table.

Usage: run_peers.py BUILD_DIR [RESULT_FILE] [--whole-processes] [--pictures NAME,NAME...]
       run_peers.py BUILD_DIR --start-up    (the start-up table alone, printed)

BUILD_DIR holds hmktool, hmk_bench and the two start-up programs (scripts/bench builds them).
The test pictures are made once into BUILD_DIR/pictures by ImageMagick and netpbm.
--whole-processes runs only the whole-process table (and the output check and peak memory),
--pictures only the pictures named: the quick runs while working on the conversion.
"""
import hashlib
import json
import os
import random
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

ARGUMENTS = [argument for argument in sys.argv[1:] if not argument.startswith("--")]
OPTIONS = {}
for argument_at, argument in enumerate(sys.argv):
    if argument == "--whole-processes":
        OPTIONS["whole"] = True
    elif argument == "--pictures":
        OPTIONS["pictures"] = sys.argv[argument_at + 1].split(",")
        ARGUMENTS.remove(sys.argv[argument_at + 1])
BUILD = os.path.abspath(ARGUMENTS[0])
RESULT = ARGUMENTS[1] if len(ARGUMENTS) > 1 else os.path.join(BUILD, "results.md")
BENCH = os.path.join(BUILD, "bench")
PICTURES = os.path.join(BUILD, "pictures")
MAGICK = "/usr/bin/convert"  # a `convert` earlier on the PATH may be another program
RUNS = 7

# The pictures: each kind is drawn once as a PPM (or PGM) and written as a PCX by one or both
# writers, named KIND for netpbm alone and KIND_netpbm, KIND_magick where both write it.
#   kind: (how it is drawn, colours, size, writers)
# Drawn by ImageMagick and quantised without dithering: "plasma" a plasma fractal, "gradient"
# a radial gradient (long runs), "photo" a plasma fractal under Gaussian noise, which leaves
# few runs and about a quarter of the bytes 192 or above. "random": uniform random colour
# indices from a fixed seed, so every byte is a literal or a run of one, a quarter of them the
# latter: the worst case for run-length decoding.
PICTURE_KINDS = {
    "noisy256": ("plasma", 256, (4096, 4096), ["netpbm"]),
    "flat256": ("gradient", 256, (4096, 4096), ["netpbm"]),
    "noisy16": ("plasma", 16, (4096, 4096), ["netpbm"]),
    "flat16": ("gradient", 16, (4096, 4096), ["netpbm"]),
    "map256": ("plasma", 256, (640, 480), ["netpbm"]),
    "photo256": ("photo", 256, (4096, 4096), ["netpbm", "magick"]),
    "photo16": ("photo", 16, (4096, 4096), ["netpbm", "magick"]),
    "random256": ("random", 256, (4096, 4096), ["netpbm", "magick"]),
    "mapphoto256": ("photo", 256, (640, 480), ["netpbm", "magick"]),
}
SOURCES = {
    "plasma": ["plasma:fractal"],
    "gradient": ["radial-gradient:white-navy"],
    "photo": ["plasma:fractal", "-attenuate", "0.6", "+noise", "Gaussian"],
}
RANDOM_SEED = 18


def draw(kind, colours, size, path):
    """The picture as a PPM or PGM at path."""
    width, height = size
    if kind == "random":
        # 256 colours, not greys: ImageMagick writes a grey picture as 24 bits.
        indices = random.Random(RANDOM_SEED).randbytes(width * height)
        pixels = bytearray(3 * width * height)
        pixels[0::3] = indices
        pixels[1::3] = indices.translate(bytes(i * 7 % 256 for i in range(256)))
        pixels[2::3] = indices.translate(bytes(255 - i for i in range(256)))
        with open(path, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (width, height) + pixels)
        return
    subprocess.run([MAGICK, "-size", "%dx%d" % size, "-seed", "7"] + SOURCES[kind] +
                   ["+dither", "-colors", str(colours), "-depth", "8", "PPM:" + path],
                   check=True, timeout=900)


def write_pcx(writer, colours, source, path):
    """netpbm's ppmtopcx (8 bits in one plane for 256 colours, four planes of one bit for
    16) or ImageMagick, which writes a palette picture as 8 bits in one plane whatever its
    number of colours."""
    with open(path + ".part", "wb") as out:
        if writer == "netpbm":
            options = ["-8bit"] if colours == 256 else ["-planes", "4"]
            subprocess.run(["ppmtopcx"] + options + [source], stdout=out,
                           stderr=subprocess.DEVNULL, check=True, timeout=600)
        else:
            subprocess.run([MAGICK, source, "-type", "Palette", "PCX:-"], stdout=out,
                           check=True, timeout=600)
    os.rename(path + ".part", path)


def make_pictures():
    os.makedirs(PICTURES, exist_ok=True)
    paths = {}
    for kind, (source, colours, size, writers) in PICTURE_KINDS.items():
        names = {writer: kind if len(writers) == 1 else kind + "_" + writer
                 for writer in writers}
        wanted = {writer: os.path.join(PICTURES, name + ".pcx") for writer, name in names.items()}
        missing = [writer for writer, path in wanted.items() if not os.path.exists(path)]
        if missing:
            drawn = os.path.join(PICTURES, kind + ".ppm")
            draw(source, colours, size, drawn)
            for writer in missing:
                write_pcx(writer, colours, drawn, wanted[writer])
            os.remove(drawn)
        for writer, name in names.items():
            paths[name] = wanted[writer]
    return paths


def timed_run(command, env=None, limit=120, errors=None, output=None, processor_time=False):
    """Wall time of one whole process, its output thrown away, or written to the file named
    output (opened, and so emptied, inside the time). The wait blocks: a wait with a timeout
    polls with growing sleeps and would round every figure up to its next sleep. A timer kills
    a process that runs past the limit instead. With errors (a file), standard error goes
    there. With processor_time, gives the process's processor time (user and system) too."""
    start = time.perf_counter()
    out = open(output, "wb") if output else subprocess.DEVNULL
    try:
        process = subprocess.Popen(command, stdout=out, stderr=errors or subprocess.DEVNULL,
                                   env=env)
    finally:
        if output:
            out.close()
    killer = threading.Timer(limit, process.kill)
    killer.start()
    try:
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = os.waitstatus_to_exitcode(status)
    finally:
        killer.cancel()
    seconds = time.perf_counter() - start
    if process.returncode != 0:
        raise RuntimeError("failed with %d: %s" % (process.returncode, " ".join(command)))
    if processor_time:
        return seconds, usage.ru_utime + usage.ru_stime
    return seconds


PHASES = ("application", "window", "shown", "init", "drawn")


def phase_times(errors):
    """The processor time of the main thread at each phase mark a start-up program printed."""
    errors.seek(0)
    marks = {}
    for line in errors.read().decode(errors="replace").splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "phase":
            marks[parts[1]] = float(parts[3]) * 1e-3
    errors.seek(0)
    errors.truncate()
    return marks


def peak_rss_kib(command):
    """Peak resident memory of one run of the command, as GNU time reports it (a child forked
    from this script would count the script's own memory until its exec)."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, check=True, timeout=120, text=True)
    return int(result.stderr.split()[-1])


def in_process_figures(pictures, program="hmk_bench"):
    """Google Benchmark: the decoder and the executable commands (or, with hmk_map_load, the
    editor's map picture load), medians in seconds."""
    output = subprocess.run(
        [os.path.join(BENCH, program), "--benchmark_format=json",
         "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
         "--benchmark_min_time=0.3"] + list(pictures.values()),
        stdout=subprocess.PIPE, check=True, timeout=1800).stdout
    figures = {}
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    for row in json.loads(output)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            figures[row["run_name"]] = row["real_time"] * scale[row["time_unit"]]
    return figures


PILLOW_TIMER = r"""
import statistics, sys, time
from PIL import Image
for path in sys.argv[2:]:
    times = []
    for _ in range(int(sys.argv[1])):
        start = time.perf_counter()
        with Image.open(path) as picture:
            picture.load()
        times.append(time.perf_counter() - start)
    print(statistics.median(times))
"""


def pillow_figures(pictures):
    """Pillow's PCX decoder timed inside Python (Debian's python3-pil): open and load."""
    output = subprocess.run(["/usr/bin/python3", "-c", PILLOW_TIMER, str(RUNS)] +
                            list(pictures.values()), stdout=subprocess.PIPE, check=True,
                            timeout=600, text=True).stdout.split()
    return dict(zip(pictures, (float(value) for value in output)))


def bmp_size(path):
    """The size of the BMP the editor makes of the PCX at path, from its header."""
    with open(path, "rb") as pcx:
        header = pcx.read(70)
    x_min, y_min, x_max, y_max = struct.unpack("<4h", header[4:12])
    bits = 8 if header[3] == 8 else 4
    row = ((x_max - x_min + 1) * bits + 31) // 32 * 4
    return 14 + 40 + (1024 if bits == 8 else 64) + row * (y_max - y_min + 1)


def picture_size(path):
    """Width and height of the PCX at path, from its header."""
    with open(path, "rb") as pcx:
        header = pcx.read(12)
    x_min, y_min, x_max, y_max = struct.unpack("<4h", header[4:12])
    return x_max - x_min + 1, y_max - y_min + 1


def ppm_size(path):
    """The number of bytes of the PPM of the PCX at path."""
    width, height = picture_size(path)
    return len(b"P6\n%d %d\n255\n" % (width, height)) + 3 * width * height


def output_folder():
    """Where the whole processes write their pictures: a folder in memory (a tmpfs), so that
    what is measured is the writing, not the disk."""
    shared = "/dev/shm"
    memory = shared if os.path.isdir(shared) and os.access(shared, os.W_OK) else None
    return tempfile.mkdtemp(prefix="hmk-bench-", dir=memory)


def hmktool(path, out="-"):
    """hmktool convert, writing the PPM to out (standard output by default)."""
    return [os.path.join(BUILD, "hmktool"), "convert", path, out]


def same_as_pcxtoppm(path, folder):
    """Whether hmktool convert writes the very bytes pcxtoppm writes for the picture, into a
    file and to standard output."""
    def digest(data):
        return hashlib.sha256(data).digest()
    expected = digest(subprocess.run(["pcxtoppm", path], stdout=subprocess.PIPE,
                                     stderr=subprocess.DEVNULL, check=True, timeout=120).stdout)
    written = os.path.join(folder, "same.ppm")
    subprocess.run(hmktool(path, written), check=True, timeout=120)
    with open(written, "rb") as ppm:
        to_file = digest(ppm.read())
    os.remove(written)
    to_standard_output = digest(subprocess.run(hmktool(path), stdout=subprocess.PIPE,
                                               check=True, timeout=120).stdout)
    return to_file == expected and to_standard_output == expected


def whole_process_figures(pictures, tools):
    """Median wall time of each tool on each picture. The tools take turns, so that whatever
    else the machine does falls on all of them alike; one run of each first warms the page
    cache. Each tool gives its command and the file its standard output goes to (or None)."""
    figures = {}
    for name, path in pictures.items():
        times = {tool: [] for tool in tools}
        processor = {tool: [] for tool in tools}
        for round in range(RUNS + 1):
            for tool, command in tools.items():
                arguments, output = command(path)
                seconds, used = timed_run(arguments, output=output, processor_time=True)
                if round > 0:
                    times[tool].append(seconds)
                    processor[tool].append(used)
        figures[name] = {tool: statistics.median(values) for tool, values in times.items()}
        figures[name]["processor"] = {tool: statistics.median(values)
                                      for tool, values in processor.items()}
    return figures


def start_up_figures():
    """The editor from launch to its first drawn window, a bare Qt window, and a bare window
    with one line of text, under Xvfb."""
    if not shutil.which("Xvfb"):
        return None
    display = ":%d" % (200 + os.getpid() % 300)
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-nolisten",
                               "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        socket = "/tmp/.X11-unix/X" + display[1:]
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HMK_STARTUP_PHASES="1")
        env.pop("WAYLAND_DISPLAY", None)
        commands = {"editor": [os.path.join(BUILD, "hmk_startup_editor")],
                    "bare": [os.path.join(BENCH, "hmk_startup_bare")],
                    "text": [os.path.join(BENCH, "hmk_startup_bare"), "text"]}
        # One run of each first, so both start with the libraries in the page cache; then
        # the two alternate, so that whatever else the machine does falls on both alike.
        times = {name: [] for name in commands}
        phases = {name: {phase: [] for phase in PHASES} for name in commands}
        with tempfile.TemporaryFile() as errors:
            for round in range(16):
                for name, command in commands.items():
                    seconds = timed_run(command, env, errors=errors)
                    marks = phase_times(errors)
                    if round > 0:
                        times[name].append(seconds)
                        for phase in PHASES:
                            phases[name][phase].append(marks.get(phase, float("nan")))
        figures = {name: statistics.median(values) for name, values in times.items()}
        figures["phases"] = {name: {phase: statistics.median(values)
                                    for phase, values in by_phase.items()}
                             for name, by_phase in phases.items()}
        return figures
    finally:
        server.terminate()
        server.wait(timeout=10)


def ms(seconds):
    if seconds < 1e-3:
        return "%.1f µs" % (seconds * 1e6)
    return "%.2f ms" % (seconds * 1e3) if seconds < 10 else "%.1f s" % seconds


def ratio(slower, faster):
    return "%.1f×" % (slower / faster)


def holds(ratio_value, target, more_is_better=True):
    met = ratio_value >= target if more_is_better else ratio_value <= target
    return "yes" if met else "**no**"


def start_up_lines(start_up):
    """The start-up table and where the main thread's time goes, as lines of Markdown."""
    lines = []
    add = lines.append
    add("### Start-up under Xvfb, launch to first drawn window (median of 15)")
    add("")
    if start_up:
        add("Target: the editor within 1.2× of the bare window.")
        add("")
        add("| editor | bare Qt window | editor / bare | within 1.2× | bare window with one "
            "line of text | editor / that |")
        add("|---|---|---|---|---|---|")
        add("| %s | %s | %s | %s | %s | %s |" % (
            ms(start_up["editor"]), ms(start_up["bare"]),
            ratio(start_up["editor"], start_up["bare"]),
            holds(start_up["editor"] / start_up["bare"], 1.2, False), ms(start_up["text"]),
            ratio(start_up["editor"], start_up["text"])))
        add("")
        add("Where the main thread's processor time goes, from main() on (median, cumulative):")
        add("")
        add("| program | application made | window built | shown | init done | first drawn |")
        add("|---|---|---|---|---|---|")
        for name, label in (("editor", "editor"), ("bare", "bare window"),
                            ("text", "bare window with text")):
            marks = start_up["phases"][name]
            add("| %s | %s |" % (label, " | ".join(ms(marks[phase]) for phase in PHASES)))
    else:
        add("Xvfb is not installed: not measured.")
    add("")
    return lines


def main():
    if "--start-up" in sys.argv[2:]:
        # The start-up alone: a minute instead of the whole run's ten.
        print("\n".join(start_up_lines(start_up_figures())))
        return
    pictures = make_pictures()
    if "pictures" in OPTIONS:
        pictures = {name: pictures[name] for name in OPTIONS["pictures"]}
    whole_only = OPTIONS.get("whole", False)
    large = [name for name, path in pictures.items() if bmp_size(path) > 8 << 20]
    folder = output_folder()

    def into(name):
        return os.path.join(folder, name)

    # Each tool: its command and the file its standard output goes to, if any. Every PPM is
    # written into a file in memory.
    tools = {
        "hmktool": lambda path: (hmktool(path, into("hmktool.ppm")), None),
        "pcxtoppm": lambda path: (["pcxtoppm", path], into("pcxtoppm.ppm")),
        "convert": lambda path: ([MAGICK, path, "PPM:-"], into("convert.ppm")),
        # A process that does nothing: no converter can take less.
        "floor": lambda path: ([os.path.join(BENCH, "hmk_process_floor")], None),
        # A process that writes the PPM's number of bytes as a save does and nothing else.
        "write": lambda path: ([os.path.join(BENCH, "hmk_write_floor"), str(ppm_size(path)),
                                into("floor.ppm")], None),
    }
    if not whole_only:
        print("In-process figures (Google Benchmark)...", file=sys.stderr)
        figures = in_process_figures(pictures)
        print("Pillow...", file=sys.stderr)
        pillow = pillow_figures(pictures)
        print("The editor's map picture load...", file=sys.stderr)
        figures.update(in_process_figures(pictures, "hmk_map_load"))
    print("Whole processes...", file=sys.stderr)
    processes = whole_process_figures(pictures, tools)
    print("Output against pcxtoppm...", file=sys.stderr)
    same = {name: same_as_pcxtoppm(path, folder) for name, path in pictures.items()}
    print("Peak memory...", file=sys.stderr)
    memory = {name: (peak_rss_kib(hmktool(path, into("peak.ppm"))), bmp_size(path))
              for name, path in pictures.items()}
    shutil.rmtree(folder)
    if not whole_only:
        print("Start-up under Xvfb...", file=sys.stderr)
        start_up = start_up_figures()

    lines = []
    add = lines.append
    if not whole_only:
        add("### PCX decoding in process (median)")
        add("")
        add("Targets: at least 2× faster than Pillow on every picture; within 3× of the memory-copy "
            "floor on every 4096 × 4096 picture.")
        add("")
        add("| picture | PCX size | editor, from memory | editor, from file | memory-copy floor "
            "| editor / floor | within 3× | Pillow | Pillow / editor | 2× faster |")
        add("|---|---|---|---|---|---|---|---|---|---|")
        for name, path in pictures.items():
            convert_memory = figures["pcx_convert_memory/" + name]
            convert_file = figures["pcx_convert_file/" + name]
            floor = figures["memory_copy_floor/" + name]
            add("| %s | %d KiB | %s | %s | %s | %s | %s | %s | %s | %s |" % (
                name, os.path.getsize(path) // 1024, ms(convert_memory), ms(convert_file), ms(floor),
                ratio(convert_memory, floor),
                holds(convert_memory / floor, 3, False) if name in large else "(small)",
                ms(pillow[name]), ratio(pillow[name], convert_file),
                holds(pillow[name] / convert_file, 2)))
        add("")
        add("Warm-memory copy of the same size, for comparison: " + ", ".join(
            "%s %s" % (name, ms(figures["memory_copy_warm/" + name])) for name in pictures) + ".")
        add("")
    if not whole_only:
        add("### The editor's map picture load, in process (median)")
        add("")
        add("Read from the file as \"Load Map\" reads it and stretched to the 473 × 405 map "
            "area as the window shows it; beside it the reading alone, and the way the editor "
            "took before: the whole picture converted into a BMP, read by Qt's bitmap reader "
            "and stretched whole by Qt (through a 32-bit copy of the picture).")
        add("")
        add("| picture | read and stretched | read alone | through a BMP, stretched whole "
            "| before / now |")
        add("|---|---|---|---|---|")
        for name in pictures:
            now = figures["map_load/" + name]
            before = figures["map_load_through_bmp/" + name]
            add("| %s | %s | %s | %s | %s |" % (name, ms(now), ms(figures["map_read/" + name]),
                                                ms(before), ratio(before, now)))
        add("")
    add("### PCX decoding as whole processes, PPM written to a file in memory (median of %d, "
        "taking turns)" % RUNS)
    add("")
    add("Targets: `hmktool convert` within 1.3× of the write floor on every 4096 × 4096 picture, "
        "and within 1.5× of the no-op process at map size; at least 4× faster than `pcxtoppm` "
        "and 10× faster than ImageMagick's `convert` on every picture. \"same bytes\": its PPM, "
        "written to a file and to standard output, is byte for byte the one `pcxtoppm` writes.")
    add("")
    add("\"write floor\" is a static program that does nothing but write the PPM's number of "
        "bytes into a new file in pieces of 64 KiB from a buffer in the cache, flush it and "
        "rename it over the old one, as `hmktool` saves; \"no-op\" a static program that starts "
        "and ends. `pcxtoppm` and `convert` write to their standard output, a file in the same "
        "folder.")
    add("")
    add("\"processor time\": user and system time of the same runs (median), which another "
        "program on the machine inflates less than wall time; where no core is idle, decoding "
        "cannot overlap the writing and the wall-time ratio follows this one.")
    add("")
    add("| picture | hmktool | write floor | hmktool / write floor | within 1.3× "
        "| processor time, hmktool / write floor | no-op "
        "| hmktool / no-op | within 1.5× | pcxtoppm | convert | pcxtoppm / hmktool | 4× "
        "| convert / hmktool | 10× | same bytes |")
    add("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for name in pictures:
        run = processes[name]
        used = run["processor"]
        big = name in large
        add("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            name, ms(run["hmktool"]), ms(run["write"]), ratio(run["hmktool"], run["write"]),
            holds(run["hmktool"] / run["write"], 1.3, False) if big else "(small)",
            "%s / %s = %s" % (ms(used["hmktool"]), ms(used["write"]),
                              ratio(used["hmktool"], used["write"])),
            ms(run["floor"]), ratio(run["hmktool"], run["floor"]),
            "(large)" if big else holds(run["hmktool"] / run["floor"], 1.5, False),
            ms(run["pcxtoppm"]), ms(run["convert"]),
            ratio(run["pcxtoppm"], run["hmktool"]), holds(run["pcxtoppm"] / run["hmktool"], 4),
            ratio(run["convert"], run["hmktool"]), holds(run["convert"] / run["hmktool"], 10),
            "yes" if same[name] else "**no**"))
    add("")
    add("### Peak memory of a conversion (hmktool convert to a PPM file)")
    add("")
    add("| picture | BMP size | peak resident memory | peak − BMP |")
    add("|---|---|---|---|")
    for name, (peak, size) in memory.items():
        add("| %s | %.1f MiB | %.1f MiB | %.1f MiB |" % (
            name, size / 2**20, peak / 1024, peak / 1024 - size / 2**20))
    add("")
    if not whole_only:
        lines += start_up_lines(start_up)
        add("### Session file read (\"Last Session\" without the commands it calls; median)")
        add("")
        add("Target: linear in the size, so four times the size takes about four times as long.")
        add("")
        add("| content | 256 KiB | 1 MiB | 1 MiB / 256 KiB | read directly, 1 MiB | "
            "1 MiB / read directly |")
        add("|---|---|---|---|---|---|")
        for content, label in (("one_line", "one line"), ("short_lines", "lines of 12 bytes")):
            small = figures["session_read/256KiB_" + content]
            big = figures["session_read/1MiB_" + content]
            direct = figures["session_read_directly/1MiB_" + content]
            add("| %s | %s | %s | %s | %s | %s |" % (label, ms(small), ms(big), ratio(big, small),
                                                     ms(direct), ratio(big, direct)))
        add("")
        add("### Game executable, open and save against the same bytes read and written directly "
            "(median)")
        add("")
        add("| build | open | read directly | open / read | save | write directly | save / write |")
        add("|---|---|---|---|---|---|---|")
        for build in range(1, 6):
            key = "/build%d" % build
            open_time = figures["exe_open" + key]
            read_time = figures["exe_read_directly" + key]
            save_time = figures["exe_save" + key]
            write_time = figures["exe_write_directly" + key]
            add("| %d | %.1f µs | %.1f µs | %s | %.1f µs | %.1f µs | %s |" % (
                build, open_time * 1e6, read_time * 1e6, ratio(open_time, read_time),
                save_time * 1e6, write_time * 1e6, ratio(save_time, write_time)))
    text = "\n".join(lines) + "\n"
    with open(RESULT, "w") as out:
        out.write(text)
    print(text)
    print("Written to " + RESULT, file=sys.stderr)


if __name__ == "__main__":
    main()
