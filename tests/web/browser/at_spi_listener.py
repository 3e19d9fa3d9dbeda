#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader hears from the page, for screen_reader.test.mjs.

    dbus-run-session -- /usr/bin/python3 at_spi_listener.py

Starts the accessibility bus and its registry inside the D-Bus session it runs in, marks
accessibility on (so that Chromium opens its tree to the bus), prints one line of JSON,
{"bus": ADDRESS}, the session's address for the browser, and then one line of JSON for each
event that Orca acts on: a focus ({"event": "focus", "role", "name"}), a caret moved
({"event": "caret", "within", "line"}: the text from the line start at the caret to the next,
as a screen reader reads a line, and the name of the text box it is in) and an insertion of
text ({"event": "insert", "role", "name", "text", "live"}). It ends when its standard input
closes.
"""

import json
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
REGISTRY = "/usr/libexec/at-spi2-registryd"


def say(record):
    print(json.dumps(record), flush=True)


def text_box_of(accessible):
    """The name of the nearest text box (entry) at or around the accessible, or None."""
    while accessible is not None:
        if accessible.getRole() == pyatspi.ROLE_ENTRY:
            return accessible.name
        accessible = accessible.parent
    return None


def live_of(accessible):
    attributes = dict(a.split(":", 1) for a in accessible.getAttributes() if ":" in a)
    return attributes.get("container-live") or attributes.get("live")


def on_event(event):
    source = event.source
    try:
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1:
                say({"event": "focus", "role": source.getRoleName(), "name": source.name})
        elif event.type.startswith("object:text-caret-moved"):
            text = source.queryText()
            line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
            say({"event": "caret", "within": text_box_of(source), "line": line})
        elif event.type.startswith("object:text-changed:insert"):
            say({"event": "insert", "role": source.getRoleName(), "name": source.name,
                 "text": event.any_data, "live": live_of(source)})
    except Exception as error:  # an object gone while its event was on its way
        say({"event": "error", "type": event.type, "error": str(error)})


def main():
    # Their own lines, if any, are no events: they go where nothing reads them.
    helpers = [subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL),
               subprocess.Popen([REGISTRY], stdout=subprocess.DEVNULL)]
    try:
        for name in ("IsEnabled", "ScreenReaderEnabled"):
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                            "string:org.a11y.Status", f"string:{name}", "variant:boolean:true"],
                           check=True, stdout=subprocess.DEVNULL)
        pyatspi.Registry.registerEventListener(
            on_event, "object:state-changed:focused", "object:text-caret-moved",
            "object:text-changed:insert")
        GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP,
                          lambda *_: pyatspi.Registry.stop())
        say({"bus": os.environ["DBUS_SESSION_BUS_ADDRESS"]})
        pyatspi.Registry.start()
    finally:
        for helper in helpers:
            helper.terminate()
            helper.wait()
    return 0


if __name__ == "__main__":
    sys.exit(main())
