// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The processes the browser tests start beside Chromium (the site's server, a virtual X server,
// a bus with its listener). Each runs in a process group of its own, which is ended when this
// test process exits, however it exits: its tests done, a failed hook, an uncaught error,
// process.exit, or SIGINT, SIGTERM or SIGHUP. (Playwright ends the browsers it launched the
// same way.) A test still ends what it started when it is done with it.
import {spawn} from 'node:child_process';

const running = new Set();

function endAll() {
  for (const child of running) {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      // the group has gone already
    }
  }
  running.clear();
}

process.on('exit', endAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.once(signal, () => {
    endAll();
    // Then the signal does what it would have done: Playwright's own handler closes its
    // browsers and exits, and without one the default action ends this process.
    process.kill(process.pid, signal);
  });
}

// spawn(command, args, options), the child leading a process group of its own that is ended
// when this process exits.
export function startProcess(command, args, options = {}) {
  const child = spawn(command, args, {...options, detached: true});
  if (child.pid !== undefined) {
    running.add(child);
    child.once('exit', () => running.delete(child));
  }
  return child;
}
