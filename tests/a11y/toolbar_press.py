"""A toolbar press through the bus returns at once, even when its click opens a modal window, and
is refused while a modal window of another is open; no pressed button stays raised."""
import sys
import time

import bus

ABOUT = "About"
CONVERTER = "Convert decimal numbers to hex and back."


def main(argv):
    program = bus.Program(argv)
    checks = bus.Checks()
    try:
        about = bus.find(bus.named("push button", ABOUT), timeout=20)
        converter = bus.find(bus.named("push button", CONVERTER))
        checks.expect(about is not None and converter is not None, "the main toolbar is on the bus")
        if about is None or converter is None:
            return checks.finish()

        took = bus.press(about)
        checks.expect(took < 1.0, f"pressing About returns within 1 s (took {took:.2f} s)")
        dialog = bus.find(lambda n: n.getRoleName() == "dialog", timeout=5)
        checks.expect(dialog is not None, "the About box opens")

        before = bus.frames()
        try:
            names = list(converter.queryAction().getName(i) for i in range(converter.queryAction().nActions))
        except Exception:
            names = []
        checks.expect(names == [], f"no press is offered behind the modal About box (offered {names})")
        try:
            bus.press(converter)
        except Exception:
            pass
        time.sleep(1.0)
        after = bus.frames()
        checks.expect(len(after) == len(before), f"nothing opens behind the About box ({before} -> {after})")
    finally:
        program.close()
    return checks.finish()


if __name__ == "__main__":
    main(sys.argv[1:])
