# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the desktop's screen reader, speaking to a stand-in speech server, for the tests that
check what a blind user hears: tests/window/orca_smoke_test.py (the window) and
tests/web/orca_page_test.py (the page in Chromium).

The stand-in is Speech Dispatcher on a socket of the test's own, whose one output module
appends each text it is given to a transcript, a line each (sound goes to ALSA's null device).
Run such a test under scripts/under-window-manager and scripts/under-accessibility-bus, which
give it a display, a session bus and an accessibility bus of its own. The whole interface:

    from screen_reader import Failure, ScreenReader, run, start, end

    def main():
        with ScreenReader() as reader:          # Orca speaking ("Screen reader on." heard)
            program = start([...])              # a process group of the test's own
            try:
                start_mark = reader.mark()
                reader.hear("Tallimere.")       # waits until said (after a mark, if given)
                reader.keys("Tab", "shift+Tab", "ctrl+End", "alt+k")  # keys a user types
                reader.type_text("1753")
                reader.said(start_mark)         # what was said since, one text
                reader.since(start_mark)        # ... as the transcript's lines
                reader.quiet()                  # waits until nothing more is said
            finally:
                end(program)                    # the group ended, SIGKILL if need be
        return 0                                # or 1; reader.transcript: all that was said

    if __name__ == "__main__":
        run(main)  # exits with main's status; a Skip (raised by ScreenReader) exits with 77

It never touches a screen reader the user runs: when an Orca or a Speech Dispatcher of the same
user is running already, ScreenReader raises Skip (exit status 77, with the reason) before it
starts anything, and it never starts Orca with --replace (which would end the user's). Every
process it starts, with all their children, ends when the `with` block is left, however it is
left: each runs in a process group of its own, ended as a whole; a SIGTERM or SIGINT of the
test (CTest's timeout, Ctrl+C) leaves the block as an exception would; each process is told to
end by the kernel should the test itself be killed outright; and the speech server ends by
itself once no client has been connected for a few minutes.

TALLIMERE_ORCA_DEBUG=FILE has Orca write its own log of what it does there, for a failure's
cause.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from gi.repository import GLib

# Orca is listening within a second on a quiet machine; a loaded one (two cores, a whole test
# suite running beside it) can take many times that, so each step waits for what it should
# hear, up to these limits, and then a little more for anything said twice.
ORCA_START_S = 90.0
SPOKEN_S = 60.0
AFTER_S = 1.5        # after an utterance, for a repeat of it to show
SERVER_START_S = 30.0
END_S = 10.0         # a process told to end has this long before it is killed
# The stand-in server ends by itself once no client has been connected for this long, so that
# not even a test killed outright leaves it running (Orca connects within ORCA_START_S).
SERVER_IDLE_S = 180

TIMEOUT_S = 15.0


class Failure(Exception):
    """What the test waited for did not come."""


class Skip(Exception):
    """The test cannot run here; the reason is its message."""


def pump(seconds=0.0):
    """Lets AT-SPI deliver its events (GLib's main context) for a while."""
    context = GLib.MainContext.default()
    end_at = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end_at:
            return
        time.sleep(0.01)


def wait_for(what, test, timeout=TIMEOUT_S):
    """The first true value of test(), asked until the timeout; Failure after it, naming `what`
    (a text, or a function that gives one then)."""
    end_at = time.monotonic() + timeout
    while time.monotonic() < end_at:
        pump()
        result = test()
        if result:
            return result
        time.sleep(0.02)
    raise Failure(f"timed out waiting for {what() if callable(what) else what}")


# The names a screen reader's processes run under: Orca names its process "orca" (as its own
# check for another Orca looks for); Speech Dispatcher's name is cut to the kernel's 15 bytes.
_READER_NAMES = {"orca": "Orca", "speech-dispatch": "Speech Dispatcher",
                 "speech-dispatcher": "Speech Dispatcher"}


def running_readers():
    """The screen readers and speech servers of this user running now: [(name, pid)]."""
    found = []
    uid = os.getuid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.stat(f"/proc/{entry}").st_uid != uid:
                continue
            with open(f"/proc/{entry}/comm", encoding="utf-8", errors="replace") as comm:
                name = comm.read().strip()
        except OSError:  # gone meanwhile
            continue
        if name in _READER_NAMES:
            found.append((_READER_NAMES[name], int(entry)))
    return sorted(found)


def _die_with_parent():
    """In a child before it runs its program: SIGTERM when the test's process ends."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None, use_errno=True).prctl(pr_set_pdeathsig, signal.SIGTERM)


def start(argv, **options):
    """A process in a process group of its own (standard input closed), told to end when the
    test ends; options as subprocess.Popen's."""
    return subprocess.Popen(argv, start_new_session=True, preexec_fn=_die_with_parent,
                            stdin=subprocess.DEVNULL, **options)


def end(process):
    """Ends a process of start() and everything else of its group: SIGTERM, and after END_S
    SIGKILL. None does nothing."""
    if process is None:
        return
    group = process.pid  # start() made it its group's leader

    def signal_group(number):
        try:
            os.killpg(group, number)
        except ProcessLookupError:
            pass

    signal_group(signal.SIGTERM)
    try:
        process.wait(timeout=END_S)
    except subprocess.TimeoutExpired:
        signal_group(signal.SIGKILL)
        process.wait()
    signal_group(signal.SIGKILL)  # what the leader left behind, if anything


class _StandInSpeechServer:
    """Speech Dispatcher on a socket of its own, whose one output module appends each text it
    is given to a transcript, a line each."""

    def __init__(self, work):
        self.transcript = os.path.join(work, "spoken.txt")
        config = os.path.join(work, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write('AddModule "transcript" "sd_generic" "transcript.conf"\n'
                       'DefaultModule transcript\n'
                       'AudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n')
        with open(os.path.join(config, "modules", "transcript.conf"), "w",
                  encoding="utf-8") as conf:
            # The module hands the text to the shell quoted, as $DATA.
            conf.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.transcript}"\n'
                       'AddVoice "en" "MALE1" "en"\n')
        self.socket = os.path.join(work, "speechd.sock")
        self.process = start(
            ["speech-dispatcher", "--run-single", "--timeout", str(SERVER_IDLE_S),
             "--config-dir", config, "--communication-method", "unix_socket",
             "--socket-path", self.socket, "--log-dir", work],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end_at = time.monotonic() + SERVER_START_S
        while not os.path.exists(self.socket):
            if time.monotonic() > end_at or self.process.poll() is not None:
                raise Failure("the stand-in speech server did not start")
            time.sleep(0.1)

    def spoken(self):
        try:
            with open(self.transcript, encoding="utf-8", errors="replace") as transcript:
                return [line.rstrip("\n") for line in transcript]
        except FileNotFoundError:
            return []


class ScreenReader:
    """Orca speaking to the stand-in speech server, from entering the `with` block to leaving
    it; and the keyboard a user types on."""

    def __init__(self):
        self._work = None
        self._server = None
        self._orca = None
        self.transcript = []  # everything said, once the block is left

    def __enter__(self):
        missing = [tool for tool in ("orca", "speech-dispatcher") if shutil.which(tool) is None]
        if missing:
            raise Skip(f"{' and '.join(missing)} not installed"
                       " (scripts/install-deps --accessibility)")
        self._refuse_beside_others()
        _end_on_signals()
        self._work = tempfile.mkdtemp(prefix="tallimere-orca-")
        try:
            self._server = _StandInSpeechServer(self._work)
            debug = os.environ.get("TALLIMERE_ORCA_DEBUG")
            self._orca = start(
                ["orca", "--user-prefs", os.path.join(self._work, "prefs")] +
                (["--debug-file", debug] if debug else []),
                env=dict(os.environ, HOME=self._work,
                         SPEECHD_ADDRESS=f"unix_socket:{self._server.socket}"),
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Orca's first words, once it has found the speech server and the desktop.
            wait_for("Orca to start (\"Screen reader on.\")",
                     lambda: self._orca.poll() is not None or
                     "Screen reader on." in self.spoken(), ORCA_START_S)
            if self._orca.poll() is not None:
                # Another Orca of this user, started meanwhile, makes this one refuse to run.
                self._refuse_beside_others(ours=(self._orca.pid, self._server.process.pid))
                raise Failure(f"Orca ended at its start, status {self._orca.returncode}")
        except BaseException:
            self._close()
            raise
        return self

    def __exit__(self, *_):
        self._close()
        return False

    @staticmethod
    def _refuse_beside_others(ours=()):
        others = [(name, pid) for name, pid in running_readers() if pid not in ours]
        if others:
            raise Skip("another screen reader or speech server runs for this user (" +
                       ", ".join(f"{name}, process {pid}" for name, pid in others) +
                       "), which this test leaves alone")

    def _close(self):
        # Not cut short by a signal meanwhile (which is handled once everything has ended).
        held = signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})
        try:
            end(self._orca)
            self._orca = None
            if self._server is not None:
                end(self._server.process)
                self.transcript = self._server.spoken()
                self._server = None
            if self._work is not None:
                shutil.rmtree(self._work, ignore_errors=True)
                self._work = None
        finally:
            signal.pthread_sigmask(signal.SIG_SETMASK, held)

    def spoken(self):
        """The transcript's lines so far (a line each utterance, or each sentence of one)."""
        return self._server.spoken() if self._server is not None else self.transcript

    def mark(self):
        """A place in the transcript, for since(), said() and hear()."""
        return len(self.spoken())

    def since(self, mark=0):
        """The transcript's lines after the mark."""
        return self.spoken()[mark:]

    def said(self, mark=0):
        """What was said after the mark, as one text: the lines joined by blanks, runs of
        blanks as one."""
        return re.sub(r"\s+", " ", " ".join(self.since(mark))).strip()

    def hear(self, expected, since=0, timeout=SPOKEN_S):
        """Waits until `expected` (a text, its runs of blanks as one, or a compiled pattern) is
        in what was said after the mark `since`, then AFTER_S more; gives what was said after
        the mark (said())."""
        if isinstance(expected, re.Pattern):
            found = expected.search
        else:
            text = re.sub(r"\s+", " ", expected).strip()
            found = lambda said: text in said  # noqa: E731
        wait_for(lambda: f"Orca to say {expected!r} (it said {self.said(since)!r})",
                 lambda: found(self.said(since)), timeout)
        pump(AFTER_S)
        return self.said(since)

    def quiet(self, seconds=AFTER_S):
        """Waits until nothing more has been said for `seconds` (SPOKEN_S at most); gives what
        was said meanwhile (said())."""
        start_mark = self.mark()
        last, last_change = start_mark, time.monotonic()
        end_at = last_change + SPOKEN_S
        while time.monotonic() < end_at and time.monotonic() - last_change < seconds:
            pump(0.1)
            if self.mark() != last:
                last, last_change = self.mark(), time.monotonic()
        return self.said(start_mark)

    def keys(self, *combos):
        """Types each key, with its modifiers held ("Tab", "shift+Tab", "ctrl+End", "alt+k",
        "Escape"; X's names of keys): key events of the X server, which Orca hears as a
        user's."""
        import gi
        gi.require_version("Gdk", "3.0")
        from gi.repository import Gdk
        import pyatspi  # the tests' AT-SPI client, imported where it is needed
        masks = {"shift": 1 << 0, "ctrl": 1 << 2, "alt": 1 << 3}  # X's Shift, Control, Mod1
        for combo in combos:
            *modifiers, key = combo.split("+")
            keysym = Gdk.keyval_from_name(key)
            if keysym in (0, 0xffffff) or any(name not in masks for name in modifiers):
                raise Failure(f"no such key: {combo!r}")
            mask = sum(masks[name] for name in modifiers)
            if mask:
                pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_LOCKMODIFIERS)
            pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)
            if mask:
                pyatspi.Registry.generateKeyboardEvent(mask, None, pyatspi.KEY_UNLOCKMODIFIERS)
            pump(0.05)

    def type_text(self, text):
        """Types the text's characters (letters, digits, '/', '.', '-' and blanks), a key each."""
        names = {"/": "slash", " ": "space", "-": "minus", ".": "period"}
        self.keys(*(names.get(c, c) for c in text))


def _end_on_signals():
    """A SIGTERM or SIGINT of the test ends it as an exception would, through every `with` and
    `finally` on the way."""
    def leave(number, _frame):
        raise SystemExit(128 + number)
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, leave)


def run(main):
    """Runs the test's main() and exits with its status: 77 after a Skip, with the reason."""
    _end_on_signals()
    name = os.path.basename(sys.argv[0])
    try:
        status = main()
    except Skip as skip:
        print(f"{name}: skipped: {skip}", file=sys.stderr)
        status = 77
    sys.exit(status)
