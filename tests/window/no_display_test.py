#!/usr/bin/python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""tallimere where no window can open: without DISPLAY and WAYLAND_DISPLAY, and with a DISPLAY
that nothing serves, on X11 as Qt picks by default and as asked for. Each says in one line on
standard error that it needs a graphical display and that tallimere-cli runs the same features,
writes nothing on standard output, and exits with status 1 (not Qt's abort).

    no_display_test.py TALLIMERE
"""

import os
import subprocess
import sys

EXPECTED_STATUS = 1


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    base = {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    cases = [
        ("no display, Qt's default platform", {}),
        ("no display, X11 asked for", {"QT_QPA_PLATFORM": "xcb"}),
        # A display number nothing serves (X servers listen on 0 to a few hundred).
        ("a display nothing serves", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": ":8999"}),
    ]
    failures = []
    for name, extra in cases:
        done = subprocess.run([program], env=dict(base, **extra), capture_output=True, text=True,
                              timeout=60, check=False)
        lines = done.stderr.splitlines()
        ok = (done.returncode == EXPECTED_STATUS and done.stdout == "" and len(lines) == 1
              and "graphical display" in lines[0] and "tallimere-cli" in lines[0])
        print(f"{'ok' if ok else 'FAILED'}: {name}: status {done.returncode}, "
              f"standard error {done.stderr!r}")
        if not ok:
            failures.append(name)
    print(f"{len(cases) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
