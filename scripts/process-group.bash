# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that run a command beside servers of their own
# (scripts/under-window-manager, scripts/under-accessibility-bus), so that they end every
# process they started on every path: the command's end, its failure, an interruption.
#
#   start_in_group COMMAND [ARG...]   runs the command in the background in a process group of
#                                     its own, whose number (the command's PID) it puts in
#                                     $group; `wait "$group"` gives its status. A signal trapped
#                                     meanwhile is handled at once, which it would not be while
#                                     the script waited for a command in the foreground.
#   end_gently PID | -PGID            SIGTERM to the process, or to every process of the group,
#                                     then SIGKILL to what is left after five seconds.

group=

start_in_group() {
  set -m
  "$@" &
  group=$!
  set +m
}

end_gently() {
  local target=$1
  kill -TERM -- "$target" 2>/dev/null || return 0
  for _ in {1..50}; do
    kill -0 -- "$target" 2>/dev/null || return 0
    sleep 0.1
  done
  local what="process $target"
  [[ $target == -* ]] && what="process group ${target#-}"
  echo "${0##*/}: the $what did not end on SIGTERM within five seconds: killed" >&2
  kill -KILL -- "$target" 2>/dev/null || true
}
