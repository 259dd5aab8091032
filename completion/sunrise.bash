# bash completion of sunrise, for bash-completion (cmake --install puts it
# where bash-completion looks for it). The words come from the program
# itself: "sunrise __complete WORD...", a hidden command, lists what may
# stand in the place of the last WORD from the program's own tables of
# commands, options and values (and the zone database and the world's
# cities), so they are always those of the program that is run.

# A word as the shell reads it back as that one word, whatever it holds,
# into _sunrise_word: a backslash before each character the shell gives a
# meaning to, a line end as $'\n'. Buenos\ Aires, St.\ John\'s,
# a\;touch\ X. Letters of other alphabets stay as they are.
_sunrise_quoted() {
  local text=$1 out="" c i
  local special=$' \t!"#$&\'()*;<>?[\\]^`{|}~'
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    if [[ $c == $'\n' ]]; then
      out+="\$'\\n'"
    elif [[ $special == *"$c"* ]]; then
      out+="\\$c"
    else
      out+=$c
    fi
  done
  _sunrise_word=$out
}

_sunrise() {
  local cur prev words cword
  _init_completion -n =: || return
  local IFS=$'\n' word _sunrise_word
  local -a offered
  offered=($("$1" __complete "${words[@]:1:cword}" 2>/dev/null))
  COMPREPLY=()
  if [[ ${offered[0]-} == __files__ ]]; then
    [[ $cur == -*=* ]] && cur=${cur#*=}
    _filedir
    return
  fi
  for word in "${offered[@]}"; do
    _sunrise_quoted "$word"
    COMPREPLY+=("$_sunrise_word")
  done
  # An option that takes a value: no space after its "=".
  [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
}
complete -F _sunrise sunrise
