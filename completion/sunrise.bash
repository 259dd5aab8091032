# bash completion of sunrise, for bash-completion (cmake --install puts it
# where bash-completion looks for it). The words come from the program
# itself: "sunrise __complete WORD...", a hidden command, lists what may
# stand in the place of the last WORD from the program's own tables of
# commands, options and values (and the zone database and the world's
# cities), so they are always those of the program that is run.
_sunrise() {
  local cur prev words cword
  _init_completion -n =: || return
  local IFS=$'\n' word
  local -a offered
  offered=($("$1" __complete "${words[@]:1:cword}" 2>/dev/null))
  COMPREPLY=()
  if [[ ${offered[0]-} == __files__ ]]; then
    [[ $cur == -*=* ]] && cur=${cur#*=}
    _filedir
    return
  fi
  for word in "${offered[@]}"; do
    # A city's name as the shell reads it back: Buenos\ Aires, St.\ John\'s.
    word=${word//\\/\\\\}
    word=${word// /\\ }
    word=${word//\'/\\\'}
    word=${word//\"/\\\"}
    word=${word//(/\\(}
    word=${word//)/\\)}
    word=${word//&/\\&}
    COMPREPLY+=("$word")
  done
  # An option that takes a value: no space after its "=".
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
}
complete -F _sunrise sunrise
