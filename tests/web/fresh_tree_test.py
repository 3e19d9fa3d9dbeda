#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""`scripts/web --build` in a fresh tree: the work tree's files as a new clone has them, with
nothing of a build (no build/ folder, so no libical source either). It must set up what the
web build needs by itself, as scripts/run and scripts/test do, and configure the web preset.

    fresh_tree_test.py SOURCE_DIR

The build itself is left out (a `cmake --build` is only recorded): configuring is where a tree
without the libical source fails. Nothing is installed on the system: an apt-get that would
install a package is refused, and the test then says which are missing and exits with 77
(skipped); the libical source is fetched for real, into the fresh tree.
"""

import glob
import os
import shutil
import signal
import stat
import subprocess
import sys
import tempfile

LIMIT_S = 900  # far above a fetch and a configure; a hang fails instead of lasting for ever

STUB_CMAKE = """#!/bin/sh
# A build is only recorded; everything else is the real cmake.
if [ "$1" = --build ]; then
  echo "$*" >> "$STUBS/builds"
  exit 0
fi
exec /usr/bin/cmake "$@"
"""
STUB_APT_GET = """#!/bin/sh
# Installing a package is refused; what fetches the libical source goes through.
for word in "$@"; do
  if [ "$word" = install ]; then
    echo "$*" >> "$STUBS/installs"
    exit 100
  fi
done
exec /usr/bin/apt-get "$@"
"""
STUB_SUDO = """#!/bin/sh
echo "$*" >> "$STUBS/installs"
exit 1
"""


def fresh_tree(source, tree):
    """The files a clone of the work tree as it is would have (tracked or new, nothing that git
    ignores), copied into tree."""
    listed = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True, timeout=60)
    for name in listed.stdout.decode().split("\0"):
        path = os.path.join(source, name)
        if name and os.path.lexists(path) and not os.path.isdir(path):
            os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
            shutil.copy2(path, os.path.join(tree, name), follow_symlinks=False)


def write_stub(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as script:
        script.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)


def run_web_build(tree, stubs):
    env = dict(os.environ, STUBS=stubs, PATH=stubs + os.pathsep + os.environ["PATH"])
    with subprocess.Popen([os.path.join(tree, "scripts/web"), "--build"], cwd=tree, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, start_new_session=True) as process:
        try:
            out, _ = process.communicate(timeout=LIMIT_S)
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)  # the script and all it started
            raise
    return process.returncode, out.decode(errors="replace")


def read(path):
    try:
        with open(path, encoding="utf-8") as text:
            return text.read()
    except FileNotFoundError:
        return ""


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    source = os.path.abspath(sys.argv[1])
    if shutil.which("git") is None or not os.path.exists(os.path.join(source, ".git")):
        print("fresh_tree_test: needs git and a git work tree", file=sys.stderr)
        return 77
    work = tempfile.mkdtemp(prefix="tallimere-fresh-tree-")
    try:
        tree = os.path.join(work, "tree")
        stubs = os.path.join(work, "stubs")
        os.makedirs(stubs)
        fresh_tree(source, tree)
        for name, text in (("cmake", STUB_CMAKE), ("apt-get", STUB_APT_GET),
                           ("sudo", STUB_SUDO)):
            write_stub(stubs, name, text)
        status, out = run_web_build(tree, stubs)
        installs = read(os.path.join(stubs, "installs"))
        if installs:
            print(f"fresh_tree_test: packages are missing here (apt-get {installs.strip()}): "
                  "run scripts/install-deps --web", file=sys.stderr)
            return 77
        problems = []
        if status != 0:
            problems.append(f"scripts/web --build exited with {status}")
        if not glob.glob(os.path.join(tree, "build/sources/libical3/libical3_*.dsc")):
            problems.append("no libical source in the tree's build/sources/libical3")
        if not os.path.exists(os.path.join(tree, "build/web/CMakeCache.txt")):
            problems.append("the web preset was not configured")
        if read(os.path.join(stubs, "builds")).split() != ["--build", "--preset", "web"]:
            problems.append(f"builds asked for: {read(os.path.join(stubs, 'builds'))!r}")
        if problems:
            print(out)
            print("FAILED: " + "; ".join(problems), file=sys.stderr)
            return 1
        print("ok: scripts/web --build set up and configured a fresh tree")
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
