# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# bash completion for tallimere-cli                                   -*- shell-script -*-
#
# Completes the options, wherever they stand, the feature names, and the values of --locale,
# --today and --format. The words after the feature are its answers (dates and years), for which
# nothing is offered, and every word after "--" is the feature or an answer. With --each the
# answers come from standard input, and the feature is the last word.

_tallimere_cli_locales() {
  # Names tallimere-cli takes on this machine: C, a few that Qt's locale data always holds, and
  # every locale the C library lists, with or without a codeset, spelt without it (the codeset
  # is ignored: en_GB.iso88591 is en_GB, sr_RS.utf8@latin is sr_RS@latin). The C library's
  # locales are read in UTF-8, so one it has in no UTF-8 form works only where Qt knows it.
  {
    locale -a 2>/dev/null | sed -e 's/\.[^@]*//'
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
  local options='--locale --today --format --raw --each --help -h --version'

  # What the words before this one were: the feature's name, and "--", after which there are
  # no options.
  local i feature_seen='' options_ended=''
  for ((i = 1; i < cword; i++)); do
    if [[ $options_ended ]]; then
      feature_seen=1
      continue
    fi
    case ${words[i]} in
      --) options_ended=1 ;;
      --locale | --today | --format | -locale | -today | -format) ((i++)) ;;
      -*) ;;
      *) feature_seen=1 ;;
    esac
  done

  if [[ ! $options_ended ]]; then
    case $prev in
      --locale | -locale)
        mapfile -t COMPREPLY < <(compgen -W "$(_tallimere_cli_locales)" -- "$cur")
        return
        ;;
      --today | -today)
        mapfile -t COMPREPLY < <(compgen -W "$(date +%F 2>/dev/null)" -- "$cur")
        return
        ;;
      --format | -format)
        mapfile -t COMPREPLY < <(compgen -W 'text json ics' -- "$cur")
        return
        ;;
    esac
    if [[ $cur == -* ]]; then
      mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
      return
    fi
  fi
  if [[ ! $feature_seen ]]; then
    mapfile -t COMPREPLY < <(compgen -W "$features" -- "$cur")
  fi
}
complete -F _tallimere_cli tallimere-cli

# ex: filetype=sh
