"""Ctrl+W closes one editor a press: with two editors open from the command line, two presses
close both, also right after Ctrl+S and after the Rom dialog has been opened and cancelled."""
import os
import subprocess
import sys
import tempfile
import time

import bus

ROM_BUTTON = "Hack into a Sonic ROM."
PREFIXES = ("Sonic 1 ROM Hacking - ", "Sonic 3 ROM Hacking - ")


def write_roms(folder):
    return [bus.write_rom(os.path.join(folder, "s1.bin"), bus.SONIC_1, 0x80000),
            bus.write_rom(os.path.join(folder, "s3.bin"), bus.SONIC_3, 0x80000)]


def editors():
    return [name for name in bus.frames() if name.startswith(PREFIXES)]


def wait_for_editors(count, timeout=8.0):
    end = time.time() + timeout
    while time.time() < end:
        if len(editors()) == count:
            return True
        time.sleep(0.2)
    return len(editors()) == count


def key(keys):
    """A key press on the main window, which has the X input focus by hand: no window manager
    runs under Xvfb."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Zelvane"],
                           capture_output=True, text=True).stdout.split()
    if found:
        subprocess.run(["xdotool", "windowfocus", "--sync", found[0]], check=False)
    subprocess.run(["xdotool", "key", "--clearmodifiers", keys], check=False)


def close_both(checks, when):
    for left in (1, 0):
        key("ctrl+w")
        checks.expect(wait_for_editors(left, 4.0),
                      f"{when}: Ctrl+W leaves {left} editor(s) open ({editors()})")


def cancel_rom_dialog(checks):
    button = bus.find(bus.named("push button", ROM_BUTTON), timeout=10)
    checks.expect(button is not None, "the Rom button is on the bus")
    if button is None:
        return
    bus.press(button)
    dialog = bus.find(lambda n: n.getRoleName() in ("dialog", "file chooser"), timeout=8)
    checks.expect(dialog is not None, "the Rom dialog opens")
    if dialog is None:
        return
    cancel = bus.find(bus.named("push button", "Cancel"), timeout=5, within=dialog)
    checks.expect(cancel is not None, "the Rom dialog has a Cancel button")
    if cancel is not None:
        bus.press(cancel)
    end = time.time() + 5
    while time.time() < end and any(
            n.getRoleName() in ("dialog", "file chooser") for n in bus.walk_all()):
        time.sleep(0.2)


SCENARIOS = {
    "two editors": None,
    "after Ctrl+S": lambda checks: (key("ctrl+s"), time.sleep(0.5)),
    "after the Rom dialog": cancel_rom_dialog,
}


def run(argv, roms, when):
    """One scenario, with the program started afresh."""
    checks = bus.Checks()
    program = bus.Program(argv + roms)
    try:
        opened = wait_for_editors(2, 20.0)
        checks.expect(opened, f"{when}: both editors open ({editors()})")
        if opened:
            if SCENARIOS[when]:
                SCENARIOS[when](checks)
            close_both(checks, when)
    finally:
        program.close()
    checks.finish()


def main(argv):
    if argv[0] == "--scenario":
        return run(argv[3:], argv[2].split(os.pathsep), argv[1])
    # The bus client keeps its first connection, so each start of the program gets its own.
    failed = 0
    with tempfile.TemporaryDirectory(prefix="zelvane-ctrlw-") as folder:
        roms = os.pathsep.join(write_roms(folder))
        for when in SCENARIOS:
            done = subprocess.run([sys.executable, __file__, "--scenario", when, roms] + argv)
            failed += done.returncode != 0
    print(f"{failed} scenario(s) failed" if failed else "all scenarios passed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main(sys.argv[1:])
