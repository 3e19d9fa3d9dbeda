# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The window through AT-SPI, for the tests that read it as a screen reader does: the program
started and found on the accessibility bus, its controls by role and name, its buttons pressed
with the focus on them as from the keyboard, its prompts answered, and the events it sends."""

import os
import sys
import tempfile

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "support"))
from screen_reader import Failure, end, pump, start, wait_for  # noqa: E402,F401


def find(node, role, name, depth=0):
    """The first accessible below node with the role and name (None: any name)."""
    if node is None or depth > 12:
        return None
    try:
        if node.getRole() == role and (name is None or node.name == name):
            return node
        for child in node:
            found = find(child, role, name, depth + 1)
            if found is not None:
                return found
    except Exception:  # an object gone while walking (a prompt closing)
        return None
    return None


class Events:
    """Every event of the kinds below, as (type, source role, source name, detail1, data,
    whether the source is enabled)."""

    KINDS = ("object:text-changed", "object:state-changed:showing",
             "object:text-caret-moved", "object:state-changed:focused")

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self.on_event, *self.KINDS)

    def on_event(self, event):
        try:
            self.seen.append((event.type, event.source.getRole(), event.source.name,
                              event.detail1, event.any_data,
                              event.source.getState().contains(pyatspi.STATE_ENABLED)))
        except Exception:
            pass

    def clear(self):
        pump(0.2)
        self.seen.clear()

    def of(self, kind, source_name):
        return [e for e in self.seen if e[0].startswith(kind) and e[2] == source_name]


class Window:
    """The program, ended on every path: by close(), or on leaving a `with` block however it
    is left; a window that never shows on the bus is ended before the failure is raised."""

    def __init__(self, program):
        env = dict(os.environ, LANG="en_GB.UTF-8", LC_ALL="en_GB.UTF-8", QT_QPA_PLATFORM="xcb",
                   QT_SCALE_FACTOR="1")
        # Unlinked at once: the log is read back through the open file, and nothing stays.
        self.log = tempfile.TemporaryFile("w+", prefix="tallimere-a11y-")
        # In a process group of its own, which ends with the test however the test ends.
        self.process = start([program], env=env, stdout=self.log, stderr=self.log)
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            self.app = wait_for("the window on the accessibility bus", lambda: next(
                (a for a in desktop if a is not None and a.name == "tallimere"
                 and find(a, pyatspi.ROLE_PUSH_BUTTON, "Day of the Week") is not None), None))
            self.result = find(self.app, pyatspi.ROLE_TEXT, "Result")
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def close(self):
        """Ends the program with all it started (SIGTERM, then SIGKILL after ten seconds) and
        gives its log; once ended, the same log again."""
        end(self.process)
        if not self.log.closed:
            self.log.seek(0)
            self.text = self.log.read()
            self.log.close()
        return self.text

    def button(self, caption):
        return find(self.app, pyatspi.ROLE_PUSH_BUTTON, caption)

    def dialog(self):
        return find(self.app, pyatspi.ROLE_DIALOG, None)

    def prompt_other_than(self, prompt):
        dialog = self.dialog()
        try:
            return dialog is None or dialog.description != prompt
        except Exception:
            return False

    def focused(self, accessible):
        return accessible.getState().contains(pyatspi.STATE_FOCUSED)

    def press(self, caption, answers, then_cancel=False):
        """Presses the button with the focus on it, as a keyboard user does, and answers its
        prompts; None for an answer presses Cancel."""
        button = self.button(caption)
        button.queryComponent().grabFocus()
        wait_for(f"the focus on {caption}", lambda: self.focused(button))
        button.queryAction().doAction(0)
        for answer in answers:
            dialog = wait_for(f"the prompt of {caption}", self.dialog)
            prompt = dialog.description
            field = wait_for("the answer field",
                             lambda: find(dialog, pyatspi.ROLE_TEXT, "Answer"))
            if answer is None:
                find(dialog, pyatspi.ROLE_PUSH_BUTTON, "Cancel").queryAction().doAction(0)
            else:
                field.queryEditableText().setTextContents(answer)
                find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK").queryAction().doAction(0)
            # Closed, or followed by the next prompt.
            wait_for("the prompt to close", lambda p=prompt: self.prompt_other_than(p))
        return button

    def text_of(self, accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)


