#!/usr/bin/env bash
# The same searches with and without the collection's index give the same
# pages, standard output, exit status and standard error (but for the line
# saying the index is used), across every option (bench/compare-outputs):
# on copies of the sample and the encodings fixtures as the index was built,
# after a round of changes to them (a document changed, one added, one
# removed, one renamed) with the index left as it was, and after the index
# was updated.
# Usage: index_exactness_test.sh VOLSCOUT_FIND SOURCE_DIR SCRATCH_DIR
set -euo pipefail
find=$1
source=$2
scratch=$3
compare=$source/bench/compare-outputs

rm -rf "$scratch"
mkdir -p "$scratch"
cp -r "$source/sample" "$scratch/sample"
cp -r "$source/tests/fixtures/encodings" "$scratch/encodings"
collections=("$scratch/sample" "$scratch/encodings")
export XDG_CACHE_HOME=$scratch/cache

build() {
    for collection in "${collections[@]}"; do
        "$find" --build-index -C "$collection" --index "$collection/volscout.idx" >/dev/null
    done
}
queries=(heron gold "gold rush" bittern amp café "Tom & Jerry" marsh "the" Field 日本 Ελλάδα)
same() {  # what: the round; then the collections
    echo "== $1"
    shift
    OLD_ARGS=--no-index ERR_IGNORE="using the index" \
        bash "$compare" "$find" "$find" "$@" -- "${queries[@]}"
}

build
same "as built" "${collections[@]}"

# Changes the index does not know of yet.
printf '<title>Changed</title><p>The heron and the gold rush.</p>\n' \
    >>"$scratch/sample/about.htm"
printf '<html><title>Added</title><body>A heron, a bittern &amp; gold.</body></html>\n' \
    >"$scratch/sample/added.htm"
victim=$(cd "$scratch/sample" && find . -name '*.htm' ! -name about.htm ! -name added.htm | sort | head -1)
rm "$scratch/sample/$victim"
moved=$(cd "$scratch/sample" && find . -name '*.htm' ! -name about.htm ! -name added.htm | sort | tail -1)
mv "$scratch/sample/$moved" "$scratch/sample/${moved%.htm}-moved.htm"
same "after changes, the index as it was" "$scratch/sample"

build
same "after the index was updated" "$scratch/sample"
