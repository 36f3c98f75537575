"""Every text box of an editor has a name of its own on the bus, and its group is the frame it sits
in: the first and third game's editors, opened from the command line on small images."""
import sys
import time

import bus

# Image, its game, its size, and the text boxes its editor holds at least.
IMAGES = [
    ("s1.bin", bus.SONIC_1, 0x4000, 21),
    ("s3.bin", bus.SONIC_3, 0x80000, 15),
]


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c]


def show_every_tab(frame):
    """Presses each tab of the editor so that every frame's controls have been on screen."""
    tabs = [t for n in bus.walk(frame) if n.getRoleName() == "page tab list"
            for t in children(n) if t.getRoleName() == "page tab"]
    for tab in tabs:
        bus.press(tab)
        time.sleep(0.5)
    return [t.name for t in tabs]


def group_of(node, frame):
    """The nearest named object between `node` and its editor's frame."""
    up = node.parent
    while up is not None and up != frame:
        if up.name:
            return up
        up = up.parent
    return None


def check_editor(checks, frame, least):
    tab_names = show_every_tab(frame)
    texts = [n for n in bus.walk(frame) if n.getRoleName() == "text"]
    names = [t.name for t in texts]
    checks.expect(len(texts) >= least, f"{frame.name}: {len(texts)} text objects, {least} or more")
    unnamed = names.count("")
    checks.expect(unnamed == 0, f"{frame.name}: every text object is named ({unnamed} are not)")
    shared = sorted({n for n in names if n and names.count(n) > 1})
    checks.expect(not shared, f"{frame.name}: no two text objects share a name {shared}")
    stray = []
    for text in texts:
        group = group_of(text, frame)
        if group is None or (group.name not in tab_names and group.getRoleName() != "panel"):
            stray.append(text.name)
    checks.expect(not stray, f"{frame.name}: every text object's group is its frame {stray}")


def main(argv):
    program = bus.Program(argv, roms=[image[:3] for image in IMAGES])
    checks = bus.Checks()
    try:
        for (name, _, _, least) in IMAGES:
            frame = bus.find(lambda n, name=name: n.getRoleName() == "frame"
                             and n.name.endswith(" - " + name), timeout=30)
            checks.expect(frame is not None, f"the editor of {name} is on the bus")
            if frame is not None:
                check_editor(checks, frame, least)
    finally:
        program.close()
    return checks.finish()


if __name__ == "__main__":
    main(sys.argv[1:])
