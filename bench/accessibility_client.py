"""A screen reader's ear for bench_accessibility: listens for focus events through pyatspi and
prints one line per event the moment it arrives.

Run under a session bus of its own (dbus-run-session) on an X display. It prints, each on a
line of its own:
  bus ADDRESS          the session bus, for the program to be started on
  ready                once "anketa" is on the desktop (the listener is registered by then)
  focus SECONDS NAME   an object gained the focus: the monotonic clock when the event came
It ends when its standard input is closed.
"""
import os
import sys
import time

import pyatspi
from gi.repository import GLib


def on_focus(event):
    if event.detail1 != 1:
        return
    arrived = time.monotonic()  # first: asking the source's name is a call of its own
    try:
        name = event.source.name
    except Exception:  # the source may be gone already
        name = ""
    print(f"focus {arrived:.6f} {name}", flush=True)


def look_for_anketa():
    desktop = pyatspi.Registry.getDesktop(0)
    if any(app is not None and app.name == "anketa" for app in desktop):
        print("ready", flush=True)
        return False
    return True


def end(*_):
    pyatspi.Registry.stop()
    return False


def main():
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    print("bus", os.environ["DBUS_SESSION_BUS_ADDRESS"], flush=True)
    GLib.timeout_add(50, look_for_anketa)
    GLib.io_add_watch(sys.stdin.fileno(), GLib.PRIORITY_DEFAULT, GLib.IO_IN | GLib.IO_HUP, end)
    pyatspi.Registry.start()


main()
