# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# bash completion for tallimere-cli                                   -*- shell-script -*-
#
# Completes the options and the feature names. Options count only before the feature: every
# word after it is an answer (a date or a year), for which nothing is offered.

_tallimere_cli_locales() {
  # The locales the system has, without their codeset, and a few that Qt always knows.
  {
    locale -a 2>/dev/null | sed -e 's/[.@].*//' -e '/^C$/d' -e '/^POSIX$/d'
    printf '%s\n' C en_GB en_US de_DE fr_FR
  } | sort -u
}

_tallimere_cli() {
  local cur prev words cword
  if declare -F _init_completion >/dev/null; then
    _init_completion || return
  else
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD - 1]}
    words=("${COMP_WORDS[@]}")
    cword=$COMP_CWORD
  fi

  local features='day-of-week days-apart friday-13th festivals facts life month year'
  local options='--locale --today --format --raw --help -h --version'

  case $prev in
    --locale)
      mapfile -t COMPREPLY < <(compgen -W "$(_tallimere_cli_locales)" -- "$cur")
      return
      ;;
    --today)
      mapfile -t COMPREPLY < <(compgen -W "$(date +%F 2>/dev/null)" -- "$cur")
      return
      ;;
    --format)
      mapfile -t COMPREPLY < <(compgen -W 'text json ics' -- "$cur")
      return
      ;;
  esac

  # Past the feature's name only answers follow.
  local i
  for ((i = 1; i < cword; i++)); do
    case ${words[i]} in
      --locale | --today | --format) ((i++)) ;;
      -*) ;;
      *) return ;;
    esac
  done

  if [[ $cur == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
  else
    mapfile -t COMPREPLY < <(compgen -W "$features" -- "$cur")
  fi
}
complete -F _tallimere_cli tallimere-cli

# ex: filetype=sh
