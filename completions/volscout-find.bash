# bash completion for volscout-find.
# The options are read from `volscout-find --help`, so that new ones complete
# without a change here; the scope numbers come from `--list-scopes` of the
# collection named by -C on the same line.

# The options of the help's option list, one a line. An option followed by a
# word in capitals (DIR, FILE, N) takes a value: a long one is offered with
# "=" so that the value follows at once.
_volscout_find_options() {
    "$1" --help 2>/dev/null | awk '
        /^ +-/ {
            n = 0; takes = 0
            for (i = 1; i <= NF; i++) {
                word = $i
                sub(/,$/, "", word)
                if (word !~ /^-/) { takes = (word ~ /^[A-Z]+$/); break }
                options[++n] = word
            }
            for (i = 1; i <= n; i++)
                print options[i] ((takes && options[i] ~ /^--/) ? "=" : "")
        }'
}

_volscout_find() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local command=${COMP_WORDS[0]}
    # "--scope=2": bash splits at "=", so the option stands two words back.
    if [[ $cur == "=" ]]; then
        cur=""
    elif [[ $prev == "=" ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # The collection named on the line so far, for --scope.
    local collection=() i
    for ((i = 1; i < COMP_CWORD - 1; i++)); do
        [[ ${COMP_WORDS[i]} == -C ]] && collection=(-C "${COMP_WORDS[i + 1]/#\~/$HOME}")
    done

    local IFS=$'\n'
    case $prev in
        -C)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
            return
            ;;
        --sort)
            COMPREPLY=($(compgen -W "relevance title path" -- "$cur"))
            return
            ;;
        --page | --index)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return
            ;;
        --scope)
            local scopes
            scopes=$("$command" "${collection[@]}" --list-scopes 2>/dev/null | cut -f1)
            COMPREPLY=($(compgen -W "$scopes"$'\n'none -- "$cur"))
            return
            ;;
        -j)
            COMPREPLY=($(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 1)")" -- "$cur"))
            return
            ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_volscout_find_options "$command")" -- "$cur"))
        [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && compopt -o nospace 2>/dev/null
    fi
    # The search text is the reader's own: nothing to offer.
}
complete -F _volscout_find volscout-find
