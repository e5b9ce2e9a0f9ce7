#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate, the AppStream metainfo
# passes appstreamcli validate (offline), and the two agree on the
# application's id.
# Usage: desktop_files_test.sh DESKTOP_ENTRY METAINFO
# Exits 77 (skipped) when either validator is not installed.
set -uo pipefail
entry=$1
metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

failed=0
if ! output=$(desktop-file-validate "$entry" 2>&1) || [ -n "$output" ]; then
    echo "FAIL: desktop-file-validate $(basename "$entry"):"
    echo "$output"
    failed=1
fi
if ! output=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1); then
    echo "FAIL: appstreamcli validate $(basename "$metainfo"):"
    echo "$output"
    failed=1
fi

# A software centre finds the desktop entry by the metainfo's launchable.
id=$(basename "$entry" .desktop)
if ! grep -qF "<id>$id</id>" "$metainfo" ||
    ! grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"; then
    echo "FAIL: the metainfo's id and launchable do not name $id.desktop"
    failed=1
fi
[ "$failed" -eq 0 ] && echo "desktop entry and metainfo valid"
exit "$failed"
