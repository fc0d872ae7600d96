# The measurements of bench/wine/window.sh, on the X display and wine prefix
# it has readied: python3 window.py WORK RUNS ZELSIM PORTS
import os, signal, statistics, subprocess, sys, termios, time

work, runs, zelsim, ports = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
DEADLINE = 60.0


def poll_until(condition, seconds, poll):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = condition()
        if found:
            return found
        time.sleep(poll)
    return None


def wait_for(condition, what, poll=0.001):
    found = poll_until(condition, DEADLINE, poll)
    if found:
        return found
    sys.exit(f"timed out waiting for {what}:\n{texts()}")


def start(program, extra_env=None):
    env = dict(os.environ, **(extra_env or {}))
    return subprocess.Popen(["wine", program], cwd=work, env=env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def stop(process):
    process.send_signal(signal.SIGKILL)
    process.wait()


def windows(title):
    found = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True, text=True)
    return found.stdout.split()


def texts():
    return subprocess.run(["wine", "zelwintexts.exe"], cwd=work, capture_output=True, text=True).stdout


def press(window, key):
    def active():
        subprocess.run(["xdotool", "windowactivate", window], capture_output=True)
        active = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout
        return active.strip() == window
    wait_for(active, f"window {window} to become active", poll=0.05)
    subprocess.run(["xdotool", "key", key], check=True)


def first_paint(program):
    marker = os.path.join(work, "first-paint")
    if os.path.exists(marker):
        os.remove(marker)
    begin = time.monotonic()
    process = start(program, {"ZEL_FIRST_PAINT_FILE": "first-paint"})
    wait_for(lambda: os.path.exists(marker), f"{program}'s first frame")
    elapsed = time.monotonic() - begin
    stop(process)
    return elapsed


def startup():
    first_paint("zel10prog.exe")  # both from a warm file cache
    first_paint("bench_wine_minimal.exe")
    zel, minimal = [], []
    for run in range(runs):
        zel.append(first_paint("zel10prog.exe"))
        minimal.append(first_paint("bench_wine_minimal.exe"))
    print("start zel10prog.exe:      " + " ".join(f"{t:.3f}" for t in zel) + " s")
    print("start bench_wine_minimal: " + " ".join(f"{t:.3f}" for t in minimal) + " s")
    # The median is the figure; the least times, which a busy machine moves
    # less, are shown beside it.
    for name, pick in (("median", statistics.median), ("least", min)):
        print(f"start {name}: {pick(zel):.3f} s / {pick(minimal):.3f} s; ratio {pick(zel) / pick(minimal):.3f}")


# A pseudo-terminal keeps the odd parity flag without parity, which wine
# cannot read back at the next open: it is cleared before each LOAD.
def clear_odd_parity(line_fd):
    attributes = termios.tcgetattr(line_fd)
    attributes[2] &= ~termios.PARODD
    termios.tcsetattr(line_fd, termios.TCSANOW, attributes)


# LOAD from the menu; its first window, or None when the menu did not take
# the keys (then it is closed for another try). From the second LOAD on, the
# program read before is not saved: LOAD first asks whether to save it.
def open_load(main):
    press(main, "alt+f")
    subprocess.run(["xdotool", "key", "l"], check=True)
    asked = poll_until(lambda: ("ACHTUNG!" in texts() or "verändert" in texts()) and windows("LOAD"), 10, 0.05)
    if not asked:
        subprocess.run(["xdotool", "key", "Escape"], check=True)
    return asked


def one_load(main, line_fd):
    clear_odd_parity(line_fd)
    asked = wait_for(lambda: open_load(main), "LOAD's warning", poll=0)[0]
    warning = asked
    if "verändert" in texts():
        press(asked, "n")
        wait_for(lambda: "ACHTUNG!" in texts(), "LOAD's warning", poll=0.05)
        warning = wait_for(lambda: [w for w in windows("LOAD") if w != asked], "LOAD's warning window")[0]
    press(warning, "Return")
    begin = time.monotonic()
    success = wait_for(lambda: [w for w in windows("LOAD") if w != warning], "LOAD's message")[0]
    elapsed = time.monotonic() - begin
    if "aus der ZEL-Steuerung gelesen!" not in texts():
        sys.exit("LOAD ended without its success message:\n" + texts())
    press(success, "Return")
    wait_for(lambda: not windows("LOAD"), "LOAD's message to close", poll=0.02)
    return elapsed


def load():
    sim = subprocess.Popen([zelsim, "--number", "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    device = sim.stdout.readline().strip()
    os.remove(f"{ports}/com1")
    os.symlink(device, f"{ports}/com1")
    line_fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    program = start("zel10prog.exe")
    try:
        wait_for(lambda: "FILENAME.ZEL" in texts(), "the main window's texts", poll=0.05)
        main = wait_for(lambda: windows("ZEL10PROG"), "the main window", poll=0.05)[0]
        loads = [one_load(main, line_fd) for run in range(runs)]
    finally:
        stop(program)
        os.close(line_fd)
        sim.terminate()
        sim.wait()
    line = (33 + 1 + 8192) * 11 / 115200
    print("load:   " + " ".join(f"{t:.3f}" for t in loads) + " s")
    for name, pick in (("median", statistics.median), ("least", min)):
        print(f"load {name}: {pick(loads):.3f} s; line time {line:.3f} s; line_ratio {pick(loads) / line:.3f}")


if os.environ.get("ZEL_BENCH_ONLY") != "load":
    startup()
load()
