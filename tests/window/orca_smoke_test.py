#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Orca, the desktop's screen reader, on the window, speaking to a stand-in speech server: Speech
Dispatcher with an output module that writes each utterance to a transcript instead of a voice
(and sound to ALSA's null device). A result and a red message are spoken once after the button
that keeps the focus; the time box's name is spoken when it takes the focus, and its ticks are
not.

    orca_smoke_test.py TALLIMERE

Run it under scripts/under-window-manager and scripts/under-accessibility-bus; without Orca and
Speech Dispatcher (Debian's orca and speech-dispatcher) it exits with 77, skipped.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_window import Failure, Window, find, pump, wait_for  # noqa: E402

# Orca is listening within a second on a quiet machine; a loaded one (two cores, a whole test
# suite running beside it) can take many times that, so each step waits for what it should
# hear, up to these limits, and then a little more for anything said twice.
ORCA_START_S = 90.0
SPOKEN_S = 60.0
AFTER_S = 1.5        # after an utterance, for a repeat of it to show
QUIET_CLOCK_S = 3.0
SERVER_START_S = 30.0


class StandInSpeechServer:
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
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--communication-method", "unix_socket", "--socket-path", self.socket,
             "--log-dir", work],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + SERVER_START_S
        while not os.path.exists(self.socket):
            if time.monotonic() > end or self.process.poll() is not None:
                raise Failure("the stand-in speech server did not start")
            time.sleep(0.1)

    def address(self):
        return f"unix_socket:{self.socket}"

    def spoken(self):
        """The transcript's lines so far."""
        try:
            with open(self.transcript, encoding="utf-8", errors="replace") as transcript:
                return [line.rstrip("\n") for line in transcript]
        except FileNotFoundError:
            return []

    def hear(self, utterance, timeout=SPOKEN_S):
        """Waits until the utterance has been spoken, then a little more."""
        wait_for(f"Orca to say {utterance!r} (it said {self.spoken()!r})",
                 lambda: utterance in self.spoken(), timeout)
        pump(AFTER_S)

    def close(self):
        """Ends the server and gives the transcript's lines."""
        self.process.terminate()
        self.process.wait(timeout=10)
        return self.spoken()


class Orca:
    """Orca with preferences of its own, speaking to the given speech server."""

    def __init__(self, work, server):
        self.process = subprocess.Popen(
            ["orca", "--user-prefs", os.path.join(work, "prefs")],
            env=dict(os.environ, HOME=work, SPEECHD_ADDRESS=server.address()),
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # Orca's first words, once it has found the speech server and the desktop.
        wait_for("Orca to start (\"Screen reader on.\")",
                 lambda: self.process.poll() is not None or
                 "Screen reader on." in server.spoken(), ORCA_START_S)
        if self.process.poll() is not None:
            raise Failure(f"Orca ended at its start, status {self.process.returncode}")

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


RESULT = "notification 25/12/1998 is a Friday."
MESSAGE = "notification Year value must be numeric."
TIME_BOX = "Current time read only text."


def check(spoken):
    """What Orca said, against what it should: each check's name and problem, if any."""
    problems = []

    def after(utterance, then):
        return utterance in spoken and then in spoken[spoken.index(utterance):]

    for caption, said in (("Day of the Week", RESULT), ("Year Calendar", MESSAGE)):
        if spoken.count(said) != 1:
            problems.append((caption, f"{said!r} spoken {spoken.count(said)} times"))
        elif spoken[spoken.index(said) - 2] != f"{caption} push button." and \
                spoken[spoken.index(said) - 1] != f"{caption} push button.":
            problems.append((caption, f"{said!r} not right after the button: {spoken!r}"))
        else:
            problems.append((caption, None))
    if TIME_BOX not in spoken:
        problems.append(("the time box", f"its name not spoken: {spoken!r}"))
    else:
        times = [u for u in spoken[spoken.index(TIME_BOX):] if re.search(r"\d+:\d\d", u)]
        problems.append(("the time box", None if len(times) == 1 else
                         f"the time spoken {len(times)} times in {QUIET_CLOCK_S} s: {times!r}"))
    return problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    if shutil.which("orca") is None or shutil.which("speech-dispatcher") is None:
        print("orca_smoke_test: Orca or Speech Dispatcher is not installed"
              " (scripts/install-deps --accessibility)", file=sys.stderr)
        sys.exit(77)
    work = tempfile.mkdtemp(prefix="tallimere-orca-")
    try:
        server = StandInSpeechServer(work)
        orca = Orca(work, server)
        window = Window(sys.argv[1])
        server.hear("Tallimere.")
        window.press("Day of the Week", ["25/12/1998"])
        server.hear(RESULT)
        window.press("Year Calendar", ["abc"])
        server.hear(MESSAGE)
        find(window.app, pyatspi.ROLE_TEXT, "Current time").queryComponent().grabFocus()
        server.hear(TIME_BOX)
        pump(QUIET_CLOCK_S)
        window.close()
        orca.close()
        spoken = server.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("Orca said: " + " | ".join(spoken))
    results = check(spoken)
    for name, problem in results:
        print(f"ok: {name}" if problem is None else f"FAILED: {name}: {problem}")
    failed = sum(problem is not None for _, problem in results)
    print(f"{len(results) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
