#!/usr/bin/env bash
# The catalogues hold every text the sources pass through Qt's tr() or
# Translate, and nothing else: scripts/update-translations, run on copies,
# must leave them as they are. A difference names the texts to translate
# (run scripts/update-translations, then translate what it marks unfinished).
set -euo pipefail
top=$1
copies=$(mktemp -d)
trap 'rm -rf "$copies"' EXIT
cp "$top"/translations/volscout_*.ts "$copies"/
bash "$top/scripts/update-translations" "$copies"
status=0
for shipped in "$top"/translations/volscout_*.ts; do
    if ! diff -u "$shipped" "$copies/$(basename "$shipped")"; then
        echo "FAIL: $(basename "$shipped") is not current with the sources" >&2
        status=1
    fi
done
exit $status
