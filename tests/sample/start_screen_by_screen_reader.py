"""The sample title's start screen as a screen reader user meets it.

Starts the sample host on a title folder, finds it through AT-SPI, checks
that every button of the start screen is a push button with a name and a
Tab stop, then moves the focus with Tab and opens a screen with Space.

    start_screen_by_screen_reader.py HOST TITLE_FOLDER
"""
import subprocess
import sys
import time

import pyatspi

TIMEOUT = 30


def wait_for(what, find):
    """The first non-empty answer of find(), asked until TIMEOUT seconds."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    sys.exit(f"FAIL: {what} within {TIMEOUT} s")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def application(name):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == name:
            return app
    return None


def buttons(app):
    return [n for n in descendants(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and showing(n)]


def focused(app):
    for node in descendants(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            return node
    return None


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def main():
    host, title = sys.argv[1], sys.argv[2]
    process = subprocess.Popen([host, title], stdout=subprocess.DEVNULL)
    try:
        app = wait_for("the host on the accessibility bus", lambda: application("kiv-sample-host"))
        start = wait_for("the start screen's buttons", lambda: [b for b in buttons(app) if b.name] and buttons(app))
        unnamed = [b for b in start if not b.name]
        if unnamed:
            sys.exit(f"FAIL: {len(unnamed)} of {len(start)} buttons have no name")
        names = sorted(b.name for b in start)
        print("buttons:", ", ".join(names))
        not_focusable = [b.name for b in start if not b.getState().contains(pyatspi.STATE_FOCUSABLE)]
        if not_focusable:
            sys.exit(f"FAIL: not Tab stops: {not_focusable}")

        # Without a window manager nothing gives the title's window the
        # keyboard: give it as a desktop would when the window opens.
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
                                 capture_output=True, text=True, timeout=TIMEOUT).stdout.split()
        if not windows:
            sys.exit("FAIL: the title's window is not on the display")
        subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=True, timeout=TIMEOUT)

        # Tab from button to button until the sound settings' one has the focus.
        visited = []
        for _ in range(2 * len(start) + 2):
            press(0xFF09)  # Tab
            current = wait_for("a focused control after Tab", lambda: focused(app))
            visited.append(current.name)
            if current.name == "Sound settings":
                break
        else:
            sys.exit(f"FAIL: Tab never reached 'Sound settings'; visited {visited}")
        print("Tab order:", " -> ".join(visited))

        # Space opens the screen: the start screen's buttons go.
        press(0x20)  # space
        wait_for("the sound screen after Space",
                 lambda: "Content" not in [b.name for b in buttons(app)] and "Back" in [b.name for b in buttons(app)])
        print("Space on 'Sound settings' opened the sound screen")
        print("1 passed, 0 failed")
    finally:
        process.terminate()
        process.wait(timeout=10)


main()
