#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""scripts/leaves-nothing, the last step of scripts/test, and the scripts that start servers for
the tests, run under it.

    leaves_nothing_test.py SOURCE_DIR

First, what leaves-nothing names and ends: a command's leftovers of every kind (a background
child, a daemon in a session of its own with a cleared environment, a process that ignores
SIGTERM, one that a process outside the run started with the run's environment, a stand-in
speech server as the Orca test starts one) are listed by their command lines and ended, the
command's own status kept when it failed; a command that ends what it starts passes; and a
process of someone else's is neither listed nor touched. Then, that the scripts the tests run
under end everything they started, on failure and on SIGTERM: scripts/under-window-manager,
scripts/under-accessibility-bus, and the browser tests' server (tests/web/browser/support.mjs)
when its test process dies of an uncaught error or of SIGTERM.

Every process a case starts carries this test's id in its environment, and whatever carries it
is killed when the case ends, however it ends.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
LEAVES_NOTHING = os.path.join(SOURCE or "", "scripts/leaves-nothing")
TEST_ID = f"leaves-nothing-test-{os.getpid()}"
# Generous limits for a run that hangs; none of them measures a speed.
RUN_LIMIT_S = 120
WAIT_LIMIT_S = 60
LISTED = re.compile(r"^leaves-nothing:\s+(\d+) \(([^)]*)\): (.*)$", re.MULTILINE)


def environment(**extra):
    env = dict(os.environ, **extra)
    env["TALLIMERE_RUN_IDS"] = ":".join(filter(None, [env.get("TALLIMERE_RUN_IDS"), TEST_ID]))
    return env


def carrying_test_id():
    """The processes still running with this test's id in their environment."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == os.getpid() or not running(int(entry)):
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                entries = environ.read().split(b"\0")
        except OSError:
            continue
        for variable in entries:
            if variable.startswith(b"TALLIMERE_RUN_IDS="):
                if TEST_ID.encode() in variable.split(b"=", 1)[1].split(b":"):
                    found.append(int(entry))
    return found


def kill_what_carries_test_id():
    for pid in carrying_test_id():
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass


def running(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            return stat.read().rsplit(b")", 1)[1].split()[0] not in (b"Z", b"X")
    except OSError:
        return False


def wait_for_file(path, process):
    end = time.monotonic() + WAIT_LIMIT_S
    while not os.path.exists(path):
        if process.poll() is not None or time.monotonic() > end:
            raise AssertionError(f"{path} never appeared (status {process.poll()})")
        time.sleep(0.05)


class Run:
    """leaves-nothing COMMAND, to its end: its status, its standard error and what it listed
    ([(pid, why, command line)])."""

    def __init__(self, command, env=None, interrupt=None, cwd=None):
        process = subprocess.Popen([LEAVES_NOTHING, *command], env=env or environment(),
                                   cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, text=True)
        try:
            if interrupt is not None:
                interrupt(process)
            out, self.err = process.communicate(timeout=RUN_LIMIT_S)
        finally:
            if process.poll() is None:
                # Past the limit: leaves-nothing and all it ran, which hold its pipes open.
                process.kill()
                kill_what_carries_test_id()
                process.communicate()
        self.status = process.returncode
        self.out = out
        self.listed = [(int(pid), why, line) for pid, why, line in LISTED.findall(self.err)]

    def commands(self):
        return sorted(line for _, _, line in self.listed)


class LeavesNothingTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="tallimere-leaves-nothing-")
        # Someone else's process: started before, outside the run, not marked.
        self.bystander = subprocess.Popen(["sleep", "300"], env=dict(
            (k, v) for k, v in os.environ.items() if k != "TALLIMERE_RUN_IDS"))

    def tearDown(self):
        kill_what_carries_test_id()
        self.bystander.kill()
        self.bystander.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    def speech_server(self):
        """A shell command that starts Speech Dispatcher as the Orca test does, on a socket and
        with a runtime folder of this test's own, and returns once it answers."""
        if shutil.which("speech-dispatcher") is None:
            self.skipTest("speech-dispatcher is not installed (scripts/install-deps "
                          "--accessibility)")
        config = os.path.join(self.work, "speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as conf:
            conf.write('AddModule "silent" "sd_generic" "silent.conf"\nDefaultModule silent\n'
                       'AudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        with open(os.path.join(config, "modules", "silent.conf"), "w", encoding="utf-8") as conf:
            conf.write('GenericExecuteSynth "true"\nAddVoice "en" "MALE1" "en"\n')
        socket = os.path.join(self.work, "speechd.sock")
        runtime = os.path.join(self.work, "runtime")
        os.makedirs(runtime)
        return (f"XDG_RUNTIME_DIR={runtime} speech-dispatcher --run-single --timeout 0 "
                f"--config-dir {config} --communication-method unix_socket --socket-path {socket} "
                f"--log-dir {self.work} </dev/null >/dev/null 2>&1 & "
                f"for i in $(seq 300); do [ -S {socket} ] && break; sleep 0.1; done; "
                f"[ -S {socket} ]")

    def outside_spawner(self):
        """A process outside the run that starts `sleep 400` with the environment written to
        its FIFO, as a server the run talks to might start a helper for it; and the shell
        command that hands it the run's environment."""
        fifo = os.path.join(self.work, "spawn")
        os.mkfifo(fifo)
        script = ("import os, subprocess, sys\n"
                  "data = open(sys.argv[1], 'rb').read()\n"
                  "env = dict(e.split(b'=', 1) for e in data.split(b'\\0') if b'=' in e)\n"
                  "child = subprocess.Popen(['sleep', '400'], env=env)\n"
                  "child.wait()\n")
        spawner = subprocess.Popen([sys.executable, "-c", script, fifo], env=environment())
        self.addCleanup(lambda: (spawner.kill(), spawner.wait()))
        return (f"cat /proc/$$/environ > {fifo}; "
                f"for i in $(seq 300); do pgrep -P {spawner.pid} -x sleep >/dev/null && break; "
                f"sleep 0.1; done")

    def test_what_is_named_and_ended(self):
        cases = [
            # (name, shell command, its status under leaves-nothing, the command lines listed)
            ("a command that ends what it starts", "sleep 100 & kill $!; wait", 0, []),
            ("a background child", "sleep 101 & exit 0", 1, ["sleep 101"]),
            ("a failed command's leftover, its status kept", "sleep 102 & exit 5", 5,
             ["sleep 102"]),
            ("a daemon in a session of its own, its environment cleared",
             "setsid env -i sleep 103 </dev/null & sleep 0.5; exit 0", 1, ["sleep 103"]),
            ("a process that ignores SIGTERM",
             "(trap '' TERM; exec sleep 104) & exit 0", 1, ["sleep 104"]),
            ("a process started outside the run with its environment", "outside", 1,
             ["sleep 400"]),
            ("a stand-in speech server", "speech", 1, None),
        ]
        for name, command, status, listed in cases:
            with self.subTest(name):
                if command == "outside":
                    command = self.outside_spawner()
                elif command == "speech":
                    command = self.speech_server()
                run = Run(["sh", "-c", command])
                self.assertEqual(run.status, status, run.err)
                if listed is None:  # the server, and the output module it started
                    self.assertTrue(any(line.startswith("speech-dispatcher --run-single")
                                        for line in run.commands()), run.err)
                else:
                    self.assertEqual(run.commands(), listed, run.err)
                for pid, _, line in run.listed:
                    self.assertFalse(running(pid), f"{pid} {line} still runs")
                if not run.listed:
                    self.assertIn("no process left behind", run.err)
                self.assertTrue(running(self.bystander.pid), "someone else's process was ended")
                kill_what_carries_test_id()


@unittest.skipIf(SOURCE is None, "needs the source folder")
class StartersTest(unittest.TestCase):
    """The scripts that start servers for the tests, run under leaves-nothing: nothing left."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="tallimere-starters-")

    def tearDown(self):
        kill_what_carries_test_id()
        shutil.rmtree(self.work, ignore_errors=True)

    def script(self, name):
        return os.path.join(SOURCE, "scripts", name)

    def interrupt_when_started(self, marker):
        """Sends SIGTERM to the process that wrote its PID into `marker`, once it has."""
        def interrupt(process):
            wait_for_file(marker, process)
            time.sleep(0.2)  # the PID is written before the file is closed
            with open(marker, encoding="utf-8") as text:
                os.kill(int(text.read().split()[0]), signal.SIGTERM)
        return interrupt

    def run_case(self, command, expected_status, interrupt=None, env=None):
        run = Run(command, interrupt=interrupt, env=env)
        if run.status == 77:
            self.skipTest(run.err.strip().splitlines()[0])
        self.assertEqual(run.listed, [], run.err)
        self.assertEqual(run.status, expected_status, run.err)
        return run

    def test_the_window_managers_display(self):
        wm = self.script("under-window-manager")
        bus = self.script("under-accessibility-bus")
        started = os.path.join(self.work, "started")
        # The command writes the PID of the script to interrupt.
        cases = [
            ("a command that fails, a child of its own left running",
             [wm, "sh", "-c", "sleep 200 & exit 3"], 3, None),
            ("SIGTERM while its command runs",
             [wm, "sh", "-c", f"echo $PPID > {started}; exec sleep 600"], 143,
             self.interrupt_when_started(started)),
            ("the accessibility bus, a command that fails with a child left running",
             [wm, bus, "sh", "-c", "sleep 201 & exit 4"], 4, None),
            # The command's parent is the script's inside part, whose parent is dbus-run-session,
            # whose parent is the script as it was started, the one to interrupt.
            ("the accessibility bus, SIGTERM while its command runs",
             [wm, bus, "sh", "-c",
              f"ps -o ppid= -p $(ps -o ppid= -p $PPID) > {started}; exec sleep 600"],
             143, self.interrupt_when_started(started)),
        ]
        for name, command, status, interrupt in cases:
            with self.subTest(name):
                if os.path.exists(started):
                    os.remove(started)
                self.run_case(command, status, interrupt)
                kill_what_carries_test_id()

    def test_the_browser_tests_server(self):
        support = os.path.join(SOURCE, "tests/web/browser/support.mjs")
        if shutil.which("node") is None or not os.path.isdir(
                os.path.join(SOURCE, "node_modules/playwright-core")):
            self.skipTest("needs node and playwright-core (npm ci in the source folder)")
        site = os.path.join(self.work, "site")
        os.makedirs(site)
        with open(os.path.join(site, "index.html"), "w", encoding="utf-8") as page:
            page.write('<meta http-equiv="Content-Security-Policy" content="default-src \'self\'">')
        started = os.path.join(self.work, "started")
        serve = (f"import {{serveSite}} from {support!r};\n"
                 f"import {{writeFileSync}} from 'node:fs';\n"
                 f"const site = await serveSite({site!r});\n"
                 f"writeFileSync({started!r}, `${{process.pid}} ${{site.url}}`);\n")
        cases = [
            ("an uncaught error", serve + "throw new Error('a test that fails');\n", 1, None),
            ("SIGTERM", serve + "setInterval(() => {}, 1000);\n", 143,
             self.interrupt_when_started(started)),
        ]
        for name, script, status, interrupt in cases:
            with self.subTest(name):
                if os.path.exists(started):
                    os.remove(started)
                path = os.path.join(self.work, "case.mjs")
                with open(path, "w", encoding="utf-8") as text:
                    text.write(script)
                run = self.run_case(["node", path], status, interrupt)
                self.assertTrue(os.path.exists(started), run.err)
                kill_what_carries_test_id()


if __name__ == "__main__":
    unittest.main()
