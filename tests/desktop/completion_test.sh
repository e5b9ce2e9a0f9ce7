#!/usr/bin/env bash
# Shell completion for volscout-find: bash completes the options that the
# help lists, folders after -C, files after --page and the Scope menu of the
# collection named by -C after --scope; the zsh and fish completions name
# every long option of the help, and parse when those shells are installed.
# Usage: completion_test.sh COMPLETIONS_DIR VOLSCOUT_FIND SAMPLE_DIR
set -uo pipefail
completions=$1
find=$2
sample=$3
PATH=$(dirname "$find"):$PATH
failed=0

# shellcheck source=/dev/null
source "$completions/volscout-find.bash"

# Completes the words given (the last one being completed) and prints the
# candidates, sorted, on one line.
Complete() {
    COMP_WORDS=(volscout-find "$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _volscout_find
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

Expect() {
    local expected=$1
    shift
    local got
    got=$(Complete "$@")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: volscout-find $* <TAB>"
        echo "  expected: $expected"
        echo "  got:      $got"
        failed=1
    fi
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/collection" "$scratch/colours"
touch "$scratch/collection.txt" "$scratch/page.html"
printf 'SCOPE=&Letters>LETTERS /S\nSCOPE=Maps>MAPS\n' >"$scratch/collection/VOLSCOUT.CFG"

Expect "--match-accents --match-case" --match
Expect "--match-case" --match-c
Expect "--scope=" --sc
Expect "--page=" --pa
Expect "-C" -C
Expect "$scratch/collection $scratch/colours" -C "$scratch/col"
Expect "$scratch/page.html" --page "$scratch/pa"
Expect "$scratch/page.html" --page = "$scratch/pa"
# The scopes of the collection on the line, in both spellings of the option.
Expect "0 1 2 none" -C "$scratch/collection" --scope ""
Expect "0 1 2 none" -C "$scratch/collection" --scope = ""
Expect "0 1 2 3 4 none" -C "$sample" --quick --scope ""
Expect "2" -C "$scratch/collection" --scope 2
# Without scopes (or without a collection) only "none" is offered.
Expect "none" -C "$scratch/colours" --scope ""
Expect "" -C "$scratch/nowhere" --scope 1
# The search text is the reader's: nothing is offered.
Expect "" -C "$sample" he

# Every long option of the help in the zsh and fish completions.
for option in $(_volscout_find_options "$find" | sed -n 's/^--\([a-z-]*\)=\{0,1\}$/\1/p'); do
    grep -qE -- "--$option([^a-z-]|\$)" "$completions/_volscout-find" ||
        { echo "FAIL: _volscout-find lacks --$option"; failed=1; }
    grep -qE -- "-l $option( |\$)" "$completions/volscout-find.fish" ||
        { echo "FAIL: volscout-find.fish lacks --$option"; failed=1; }
done
if command -v zsh >/dev/null && ! zsh -n "$completions/_volscout-find"; then
    echo "FAIL: zsh cannot parse _volscout-find"
    failed=1
fi
if command -v fish >/dev/null && ! fish --no-execute "$completions/volscout-find.fish"; then
    echo "FAIL: fish cannot parse volscout-find.fish"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "completion as expected"
exit "$failed"
