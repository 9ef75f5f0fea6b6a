"""A screen reader takes a test: each check reads or drives anketa only through AT-SPI, and
keys go in as keys (the registry types them through the X server), as a person's would.

Usage: reader_test.py ANKETA_PROGRAM ANSIVIEW_PROGRAM WORK_FOLDER (under dbus-run-session, on
an X display).
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PROGRAM, VIEWER, WORK = sys.argv[1], sys.argv[2], sys.argv[3]
CRLF = "\r\n"

MORNING = [
    "$nam", "Morning habits", "Two questions about how you start the day.",
    "$vop-c", "How do you wake up?",
    "$var", "At the first alarm", "2",
    "$var", "After several alarms", "0",
    "$env",
    "$vop-r", "What do you have in the morning?",
    "$var", "A glass of water", "1",
    "$var", "A full breakfast", "2",
    "$env",
    "$otv", "0", "3",
    "$stop",
    "1", "Slow starter", "Give your mornings more time.",
    "2", "Early bird", "You meet the day ready.",
    "$end",
]
EVENING = [line.replace("Morning habits", "Evening habits") for line in MORNING]


def write(name, lines):
    with open(os.path.join(WORK, name), "wb") as f:
        f.write(CRLF.join(lines).encode("cp1251") + CRLF.encode())


failures = []
passed = []


def check(what, ok, detail=""):
    (passed if ok else failures).append(what)
    print(("ok     " if ok else "FAILED ") + what + ("" if ok else f": {detail}"), flush=True)
    return ok


events = []


def on_event(event):
    try:
        name = event.source.name
    except Exception:  # the source may be gone already
        name = None
    events.append((event.type, name, event.detail1))


def pump(seconds, until=lambda: False):
    """Runs the client's loop (events arrive there) until `until` holds or time is up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        if until():
            return True
        time.sleep(0.02)
    return until()


def find(root, pred, depth=0):
    if root is None or depth > 8:
        return None
    try:
        if pred(root):
            return root
        for child in root:
            hit = find(child, pred, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def find_all(root, pred, depth=0):
    out = []
    if root is None or depth > 8:
        return out
    try:
        if pred(root):
            out.append(root)
        for child in root:
            out.extend(find_all(child, pred, depth + 1))
    except Exception:
        pass
    return out


def has(acc, state):
    return acc.getState().contains(state)


def role(acc):
    return acc.getRole()


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        return None


def find_app(name):
    def app():
        desktop = pyatspi.Registry.getDesktop(0)
        for a in desktop:
            if a is not None and a.name == name:
                return a
        return None

    found = []
    pump(15, lambda: bool(found.append(app()) or found[-1]))
    return found[-1]


def main_frame(app):
    """The showing frame named "Test" (a splash may show before it)."""
    return find(app, lambda a: role(a) == pyatspi.ROLE_FRAME and a.name == "Test"
                and has(a, pyatspi.STATE_SHOWING))


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def labels_reading(frame, text):
    return [a for a in find_all(frame, lambda a: role(a) == pyatspi.ROLE_LABEL)
            if text_of(a) == text]


def take_a_test():
    write("cosm.opr", MORNING + EVENING)
    program = subprocess.Popen([PROGRAM, "cosm.opr"], cwd=WORK, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        app = find_app("anketa")
        if not check('"anketa" is found on the desktop', app is not None,
                     [a and a.name for a in pyatspi.Registry.getDesktop(0)]):
            program.terminate()
            print(program.communicate(timeout=10)[1].decode(errors="replace"))
            return
        frame = []
        pump(10, lambda: bool(frame.append(main_frame(app)) or frame[-1]))
        frame = frame[-1]
        if not check('the main window is a frame named "Test"',
                     frame is not None and frame.name == "Test",
                     frame and frame.name):
            return
        pyatspi.Registry.registerEventListener(
            on_event, "object:state-changed:checked", "object:state-changed:focused")
        pump(0.5)

        listbox = find(frame, lambda a: role(a) == pyatspi.ROLE_LIST)
        names = [item.name for item in listbox] if listbox else []
        check("the list's items are the test names", names == ["Morning habits", "Evening habits"],
              names)

        # Keys go to the window under the pointer; Tab reaches the list, as it would for a person.
        x, y, width, height = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        pyatspi.Registry.generateMouseEvent(x + width // 4, y + height - 20, "abs")
        pump(0.3)
        press(0xFF09)  # Tab
        check("Tab reaches the list", pump(5, lambda: has(listbox, pyatspi.STATE_FOCUSED)))
        press(0xFF54)  # Down
        selected = lambda: [i for i in listbox if has(i, pyatspi.STATE_SELECTED)]
        pump(5, lambda: bool(selected()) and labels_reading(
            frame, "Two questions about how you start the day."))
        check("Down chooses the first test", [i.name for i in selected()] == ["Morning habits"],
              [i.name for i in selected()])
        check("the panel's text is read through Text",
              bool(labels_reading(frame, "Two questions about how you start the day.")))

        start = find(frame, lambda a: role(a) == pyatspi.ROLE_PUSH_BUTTON and a.name == "Start")
        check('the advance button is named "Start"', start is not None)
        start.queryAction().doAction(0)
        boxes = lambda: find_all(frame, lambda a: role(a) == pyatspi.ROLE_RADIO_BUTTON
                                 and a.name in ("At the first alarm", "After several alarms"))
        pump(5, lambda: len(boxes()) == 2)
        check("doAction on the button starts the test: the options are radio buttons named by "
              "their texts", sorted(b.name for b in boxes()) == ["After several alarms",
                                                                  "At the first alarm"],
              [b.name for b in boxes()])
        check("the question is read", bool(labels_reading(frame, "How do you wake up?")))
        first = [b for b in boxes() if b.name == "At the first alarm"][0]
        check("each box is described by the panel", first.description == "How do you wake up?",
              first.description)

        events.clear()
        first.queryAction().doAction(0)
        ticked = lambda: [e for e in events if e[0] == "object:state-changed:checked"
                          and e[1] == "At the first alarm" and e[2] == 1]
        pump(5, lambda: bool(ticked()))
        check("doAction on a box ticks it and the checked event arrives",
              bool(ticked()) and has(first, pyatspi.STATE_CHECKED), events)

        events.clear()
        focused_now = []
        for _ in range(3):
            count = len([e for e in events if e[2] == 1])
            press(0xFF09)  # Tab
            pump(5, lambda: len([e for e in events if e[2] == 1]) > count)
            now = find(frame, lambda a: has(a, pyatspi.STATE_FOCUSED) and a is not frame)
            focused_now.append(now.name if now else None)
        gained = [e[1] for e in events if e[0] == "object:state-changed:focused" and e[2] == 1]
        check("Tab moves the focus and the focus events arrive in order",
              len(gained) == 3 and gained == focused_now and len(set(gained)) == 3,
              f"events {gained}, focused {focused_now}")

        advance = lambda: find(frame, lambda a: role(a) == pyatspi.ROLE_PUSH_BUTTON
                               and a.name == "Далее >>")
        pump(5, lambda: advance() is not None)
        check('the advance button reads "Далее >>"', advance() is not None)
        advance().queryAction().doAction(0)
        breakfast = lambda: find(frame, lambda a: role(a) == pyatspi.ROLE_CHECK_BOX
                                 and a.name == "A full breakfast")
        pump(5, lambda: breakfast() is not None)
        check("the second question's options are check boxes", breakfast() is not None)
        breakfast().queryAction().doAction(0)
        pump(5, lambda: has(breakfast(), pyatspi.STATE_CHECKED))
        advance().queryAction().doAction(0)
        pump(5, lambda: bool(labels_reading(frame, "You meet the day ready.")))
        check("the result is read at the end",
              bool(labels_reading(frame, "Early bird"))
              and bool(labels_reading(frame, "You meet the day ready.")))
        ok = find(frame, lambda a: role(a) == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK")
        check('the advance button is then named "OK"', ok is not None)
    finally:
        pyatspi.Registry.deregisterEventListener(
            on_event, "object:state-changed:checked", "object:state-changed:focused")
        program.terminate()
        program.wait(10)


def read_the_error_box():
    broken = [("two" if line == "2" and i == 7 else line) for i, line in enumerate(MORNING)]
    write("broken.opr", broken)
    program = subprocess.Popen([PROGRAM, "broken.opr"], cwd=WORK, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        app = find_app("anketa")
        frame = []
        pump(10, lambda: bool(frame.append(main_frame(app)) or frame[-1]))
        frame = frame[-1]
        listbox = find(frame, lambda a: role(a) == pyatspi.ROLE_LIST)
        if not check("the main window opens on the broken file", listbox is not None):
            return
        # Choosing through Selection is the arrow keys' choice without the key going up: the
        # description waits for a key or a click, and Start for the description.
        listbox.querySelection().selectChild(0)
        pump(0.5)
        check("choosing through Selection shows no description yet",
              not labels_reading(frame, "Two questions about how you start the day."))
        listbox[0].queryAction().doAction(0)
        pump(5, lambda: bool(labels_reading(frame, "Two questions about how you start the day.")))
        start = find(frame, lambda a: role(a) == pyatspi.ROLE_PUSH_BUTTON and a.name == "Start")
        pump(1)
        start.queryAction().doAction(0)
        alert = []
        pump(10, lambda: bool(alert.append(find(app, lambda a: role(a) == pyatspi.ROLE_ALERT))
                              or alert[-1]))
        alert = alert[-1]
        message = "'two' is not a valid integer value"
        check("the broken file's error box is an alert with its message",
              alert is not None and alert.name == "Test" and message in alert.description,
              alert and (alert.name, alert.description))
    finally:
        program.terminate()
        program.wait(10)


def read_the_viewer():
    with open(os.path.join(WORK, "notes.txt"), "wb") as f:
        f.write("Сайт: http://example.org/a\r\n\x1b[1mЖирный\x1b[0m текст\r\n".encode("cp1251"))
    program = subprocess.Popen([VIEWER, "notes.txt"], cwd=WORK, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE)
    try:
        app = find_app("ansiview")
        if not check('"ansiview" is found on the desktop', app is not None):
            return
        text = []
        pump(10, lambda: bool(text.append(find(app, lambda a: role(a) == pyatspi.ROLE_TEXT
                                                and has(a, pyatspi.STATE_SHOWING))) or text[-1]))
        text = text[-1]
        content = text_of(text) if text else None
        check("the viewer is text: its lines without escapes",
              content == "Сайт: http://example.org/a\nЖирный текст", content)
        links = text.queryHypertext() if text else None
        link = links.getLink(0) if links and links.getNLinks() == 1 else None
        check("its link is a hyperlink with its address",
              link is not None and link.getURI(0) == "http://example.org/a"
              and (link.startIndex, link.endIndex) == (6, 26),
              link and (link.getURI(0), link.startIndex, link.endIndex))
    finally:
        program.terminate()
        program.wait(10)


def main():
    take_a_test()
    read_the_error_box()
    read_the_viewer()
    print(f"{len(passed)} passed, {len(failures)} failed")
    return 1 if failures else 0


sys.exit(main())
