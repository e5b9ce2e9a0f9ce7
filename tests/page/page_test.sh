#!/usr/bin/env bash
# The results page volscout-find writes for the sample, checked in headless
# Chromium (check-page.mjs): once in the sample's own colours, once in a copy
# of the sample whose VOLSCOUT.CFG sets dark ones, where the contrast check
# must hold as well; the link followed goes to a match that lies below the
# first screen of a short viewport. Then a match inside a word, deep in a
# long document; a document matching in several places (each highlighted);
# a long list; and a page with a fault for each check, which must fail
# them.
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

# A match inside a word ("returned" for "turned"), far below the first
# screen: the browser finds a text fragment only between word boundaries.
page=$scratch/pages/long.html
if "$find" -C "$here/fixtures/long" --no-open --page "$page" "turned" >/dev/null; then
    echo "== $page"
    "$here/check-page" --work "$scratch/node" --skip-missing --no-axe "$page"
    status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -ne 0 ] && failed=1
else
    echo "FAIL: volscout-find -C fixtures/long turned"
    failed=1
fi

# A document that matches in several places far apart: its link names
# each match shown, lands on the first and has the browser highlight all.
page=$scratch/pages/several.html
if "$find" -C "$here/fixtures/several" --no-open --page "$page" "kingfisher" >/dev/null; then
    echo "== $page"
    "$here/check-page" --work "$scratch/node" --skip-missing --no-axe --follow-height 120 "$page"
    status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -ne 0 ] && failed=1
else
    echo "FAIL: volscout-find -C fixtures/several kingfisher"
    failed=1
fi

# A list longer than the page writes in full (its first 100 entries): the
# rest is rendered as the reader scrolls, filtered and reordered from the
# data in the page, and written in full for a browser without script.
long=$scratch/many
if [ ! -f "$long/.made" ]; then
    rm -rf "$long"
    mkdir -p "$long/a" "$long/b"
    for i in $(seq 1 260); do
        folder=$long/$([ $((i % 2)) -eq 0 ] && echo a || echo b)
        printf '<html><head><title>%s %03d</title></head><body><p>The osprey %s over water %d.</p></body></html>\n' \
            "$([ $((i % 3)) -eq 0 ] && echo "The Marsh" || echo "Reed bed")" "$((i * 7 % 260))" \
            "$([ $((i % 5)) -eq 0 ] && echo "dives" || echo "circles")" "$i" >"$folder/page-$i.htm"
    done
    touch "$long/.made"
fi
page=$scratch/pages/many.html
if "$find" -C "$long" --no-open --page "$page" osprey >/dev/null; then
    echo "== $page"
    "$here/check-page" --work "$scratch/node" --skip-missing --filter dives "$page"
    status=$?
    [ "$status" -eq 77 ] && exit 77
    [ "$status" -ne 0 ] && failed=1
else
    echo "FAIL: volscout-find -C many osprey"
    failed=1
fi

# The faulty page fails each check it was made to fail, and only those.
echo "== faulty page"
out=$("$here/check-page" --work "$scratch/node" --skip-missing "$here/fixtures/faulty-page.html")
status=$?
echo "$out"
[ "$status" -eq 77 ] && exit 77
if [ "$status" -ne 1 ]; then
    echo "FAIL: check-page exits $status on the faulty page, not 1"
    failed=1
fi
expected=(
    "FAIL the heading counts 3 documents and the list holds 2"
    "FAIL the title"
    "FAIL filter \"Bittern\" shows exactly the 1 of 2 entries"
    "FAIL the page says how many are shown"
    "FAIL axe-core .*(color-contrast)"
    "FAIL without script the filter box is hidden"
    "FAIL entry 1's link is a file: URL with a text fragment"
    "FAIL the order switch orders the 2 entries by path in place"
    "FAIL the next page loaded keeps the order chosen"
)
for want in "${expected[@]}"; do
    if ! grep -q -- "^$want" <<<"$out"; then
        echo "FAIL: no \"$want\" for the faulty page"
        failed=1
    fi
done
fails=$(grep -c '^FAIL' <<<"$out")
if [ "$fails" -ne $((${#expected[@]} + 1)) ]; then  # "the filter narrows the list" too
    echo "FAIL: $fails checks failed on the faulty page, not $((${#expected[@]} + 1))"
    failed=1
fi
exit $failed
