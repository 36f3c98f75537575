"""A small driver of Zelvane's real windows through the desktop accessibility bus (AT-SPI).

Run inside `xvfb-run` and `dbus-run-session` (see run.sh): it starts the bus, starts the program
with a fresh home folder, and finds controls the way assistive tools do.
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi


class Program:
    """The program under test, started on this private bus with a home folder of its own."""

    def __init__(self, argv, roms=()):
        """`roms`: (file name, game, size) of ROM images to write into the home folder and open
        from the command line."""
        self.home = tempfile.TemporaryDirectory(prefix="zelvane-a11y-")
        argv = list(argv) + [write_rom(os.path.join(self.home.name, name), game, size)
                             for name, game, size in roms]
        env = dict(os.environ, HOME=self.home.name, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=os.path.join(self.home.name, ".config"))
        env.pop("QT_QPA_PLATFORM", None)
        self.bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_bus()
        self.process = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)

    def close(self):
        for p in (self.process, self.bus):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        self.home.cleanup()


# Serials and titles of the games whose editors the bus tests open.
SONIC_1 = ("GM 00001009-00", "SONIC THE               HEDGEHOG")
SONIC_2 = ("GM 00001051-00", "SONIC THE             HEDGEHOG 2")
SONIC_3 = ("GM MK-1079 -00", "SONIC THE             HEDGEHOG 3")


def write_rom(path, game, size):
    """A ROM the catalog recognises as `game` (a serial and title above): a counting pattern with
    the titles at 0x120 and the serial at 0x180, no game data."""
    serial, title = game
    image = bytearray((i * 7 + 3) & 0xFF for i in range(size))
    titles = (title.ljust(48) * 2).encode("latin-1")
    image[0x120:0x120 + len(titles)] = titles
    image[0x180:0x180 + len(serial)] = serial.encode("latin-1")
    with open(path, "wb") as out:
        out.write(image)
    return path


def wait_for_bus(timeout=20.0):
    """Waits until the accessibility bus answers: a program started before it never joins it, and
    a loaded machine can take seconds to start the bus."""
    end = time.time() + timeout
    while time.time() < end:
        answer = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        if answer.returncode == 0 and "unix:" in answer.stdout:
            return
        time.sleep(0.1)
    raise RuntimeError("the accessibility bus did not start")


def applications():
    desktop = pyatspi.Registry.getDesktop(0)
    return [a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)) if a]


def walk(node, depth=0):
    if node is None or depth > 30:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def find(predicate, timeout=10.0, within=None):
    """The first node for which `predicate` holds, waiting up to `timeout` seconds."""
    end = time.time() + timeout
    while True:
        for root in ([within] if within else applications()):
            for node in walk(root):
                try:
                    if predicate(node):
                        return node
                except Exception:  # nodes may vanish while we look
                    pass
        if time.time() >= end:
            return None
        time.sleep(0.2)


def named(role, name):
    return lambda n: n.getRoleName() == role and n.name == name


def press(node):
    """Runs the node's first action (a button's press) and returns how long the bus call took."""
    start = time.monotonic()
    node.queryAction().doAction(0)
    return time.monotonic() - start


def frames():
    """The names of the frames (child windows and dialogs) on the bus now."""
    return [n.name for n in walk_all() if n.getRoleName() in ("frame", "dialog")]


def walk_all():
    for app in applications():
        yield from walk(app)


class Checks:
    """Collects failed checks and exits non-zero with them at the end."""

    def __init__(self):
        self.failures = []

    def expect(self, condition, what):
        print(("ok    " if condition else "FAIL  ") + what)
        if not condition:
            self.failures.append(what)

    def finish(self):
        print(f"{len(self.failures)} failed" if self.failures else "all checks passed")
        sys.exit(1 if self.failures else 0)
