"""Editors opened from the command line in the main window of its first start show their content
whole: on every tab, each control lies inside the control that holds it, and each editor lies
inside its window and the workspace, as assistive tools read the extents."""
import sys
import time

import pyatspi

import bus

# Small ROM images with a header the program recognises; their data is a counting pattern.
ROMS = [
    ("s3.bin", bus.SONIC_3, 0x80000, "Sonic 3 ROM Hacking"),
    ("s2.bin", bus.SONIC_2, 0x100000, "Sonic 2 ROM Hacking"),
]


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def outside_parents(node, window):
    """The showing descendants of `node` that stick out of their parent or out of `window`."""
    stray = []
    parent = extents(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None or not showing(child):
            continue
        box = extents(child)
        if box[2] > 0 and box[3] > 0 and not (inside(box, parent) and inside(box, window)):
            stray.append(f"{child.getRoleName()} '{child.name}' {box} in {parent}")
        stray.extend(outside_parents(child, window))
    return stray


def select_tab(editor, name):
    """Presses the tab `name`, found afresh: the bus may renew a tab's object after a switch."""
    tab = bus.find(bus.named("page tab", name), within=editor)
    if tab is not None:
        tab.queryAction().doAction(0)
        time.sleep(0.5)
    return tab is not None


def check_editor(checks, caption, workspace):
    editor = bus.find(lambda n: n.getRoleName() == "frame" and n.name.startswith(caption),
                      timeout=20)
    checks.expect(editor is not None, f"the editor '{caption}' is on the bus")
    if editor is None:
        return
    window = extents(editor)
    checks.expect(inside(window, workspace), f"{caption}: {window} lies in the workspace {workspace}")
    tabs = bus.find(lambda n: n.getRoleName() == "page tab list", within=editor)
    checks.expect(tabs is not None, f"{caption}: the tab strip is on the bus")
    children = [tabs.getChildAtIndex(i) for i in range(tabs.childCount)] if tabs else []
    names = [tab.name for tab in children if tab.getRoleName() == "page tab"]
    for name in names:
        checks.expect(select_tab(editor, name), f"{caption}: tab '{name}' shows")
        stray = outside_parents(editor, window)
        checks.expect(not stray, f"{caption}, tab '{name}': every control lies inside its frame "
                      f"and the window" + ("".join("\n      " + s for s in stray[:8])))


def main(argv):
    program = bus.Program(argv, roms=[rom[:3] for rom in ROMS])
    checks = bus.Checks()
    try:
        main_window = bus.find(bus.named("frame", "Zelvane"), timeout=20)
        checks.expect(main_window is not None, "the main window is on the bus")
        workspace = bus.find(lambda n: n.getRoleName() == "layered pane", within=main_window)
        checks.expect(workspace is not None, "the workspace is on the bus")
        if workspace is not None:
            for *_, caption in ROMS:
                check_editor(checks, caption, extents(workspace))
    finally:
        program.close()
    return checks.finish()


if __name__ == "__main__":
    main(sys.argv[1:])
