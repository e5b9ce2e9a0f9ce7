#!/usr/bin/env bash
# The results page volscout-find writes for the sample, checked in headless
# Chromium (check-page.mjs): once in the sample's own colours, once in a copy
# of the sample whose VOLSCOUT.CFG sets dark ones, where the contrast check
# must hold as well. The link followed goes to a match that lies below the
# first screen of a short viewport.
# Usage: page_test.sh VOLSCOUT_FIND SAMPLE_DIR SCRATCH_DIR
# Exits 77 (skipped) when node, npm or Chromium is missing, or the npm
# registry cannot be reached.
set -uo pipefail
find=$1
sample=$2
scratch=$3
here=$(cd "$(dirname "$0")" && pwd)

rm -rf "$scratch/pages" "$scratch/dark"
mkdir -p "$scratch/pages"
cp -r "$sample" "$scratch/dark"
sed -i -e 's/^BGCOL=.*/BGCOL=101418/' -e 's/^TEXTCOL=.*/TEXTCOL=e8e8e0/' "$scratch/dark/VOLSCOUT.CFG"

failed=0
for collection in "$sample" "$scratch/dark"; do
    name=$(basename "$collection")
    page=$scratch/pages/$name.html
    if ! "$find" -C "$collection" --no-open --page "$page" heron >/dev/null; then
        echo "FAIL: volscout-find -C $collection heron"
        failed=1
        continue
    fi
    echo "== $page"
    "$here/check-page" --work "$scratch/node" --skip-missing \
        --follow vol05 --follow-height 120 "$page"
    status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -ne 0 ] && failed=1
done
exit $failed
