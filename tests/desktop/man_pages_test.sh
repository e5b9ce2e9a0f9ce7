#!/usr/bin/env bash
# The manual pages format without a warning from man (groff -ww), and
# volscout-find(1) describes every option that `volscout-find --help` lists.
# Usage: man_pages_test.sh MAN_DIR VOLSCOUT_FIND
# Exits 77 (skipped) when man is not installed.
set -uo pipefail
pages=$1
find=$2
if ! command -v man >/dev/null; then
    echo "man is not installed: skipped"
    exit 77
fi

failed=0
for page in "$pages"/*.[15]; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    status=$?
    if [ "$status" -ne 0 ] || [ -n "$warnings" ]; then
        echo "FAIL: man --warnings -l $(basename "$page") (status $status):"
        echo "$warnings"
        failed=1
    fi
done

# The options as the help lists them, each as roff spells it ("\-\-scope").
options=$("$find" --help | awk '/^ +-/ { for (i = 1; i <= NF; i++) {
              word = $i; sub(/,$/, "", word); if (word !~ /^-/) break; print word } }')
if [ -z "$options" ]; then
    echo "FAIL: no options found in volscout-find --help"
    failed=1
fi
for option in $options; do
    if ! grep -qF -- "${option//-/\\-}" "$pages/volscout-find.1"; then
        echo "FAIL: volscout-find.1 does not describe $option"
        failed=1
    fi
done
[ "$failed" -eq 0 ] && echo "every page formats cleanly; every option is described"
exit "$failed"
