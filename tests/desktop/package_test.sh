#!/usr/bin/env bash
# `cpack -G DEB` on the build gives volscout_<version>_<arch>.deb with the
# control fields a Debian system needs (the shared libraries' packages among
# its dependencies) and every file a desktop needs under /usr. Installing it
# on a fresh system is scripts/check-deb's work.
# Usage: package_test.sh BUILD_DIR SCRATCH_DIR VERSION
# Exits 77 (skipped) off Debian, where dpkg-deb or dpkg-shlibdeps is missing.
set -uo pipefail
build=$1
scratch=$2
version=$3
for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

rm -rf "$scratch"
mkdir -p "$scratch"
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$scratch/volscout_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    echo "FAIL: no $(basename "$deb"); cpack made:"
    ls "$scratch"
    exit 1
fi

failed=0
Field() { dpkg-deb --field "$deb" "$1"; }
Expect() {  # what, text, extended regular expression
    if ! grep -qE -- "$3" <<<"$2"; then
        echo "FAIL: $1 does not match /$3/: $2"
        failed=1
    fi
}
Expect Package "$(Field Package)" '^volscout$'
Expect Version "$(Field Version)" "^$version\$"
Expect Section "$(Field Section)" '^utils$'
Expect Maintainer "$(Field Maintainer)" '^[^<]+ <[^>]+@[^>]+>$'
Expect Description "$(Field Description)" '^index-free phrase search'
depends=$(Field Depends)
for package in libc6 'libicu[0-9]+' libqt6core6 libqt6gui6 libqt6widgets6 'libstdc\+\+6'; do
    Expect Depends "$depends" "(^|, )$package( |,|\$)"
done
Expect Recommends "$(Field Recommends)" 'xdg-utils'

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in usr/bin/volscout usr/bin/volscout-find \
            usr/share/man/man1/volscout.1 usr/share/man/man1/volscout-find.1 \
            usr/share/man/man5/volscout.cfg.5 \
            usr/share/applications/io.github.volscout.volscout.desktop \
            usr/share/metainfo/io.github.volscout.volscout.metainfo.xml \
            usr/share/icons/hicolor/48x48/apps/volscout.png \
            usr/share/icons/hicolor/scalable/apps/volscout.svg \
            usr/share/bash-completion/completions/volscout-find \
            usr/share/volscout/sample/VOLSCOUT.CFG; do
    Expect "the package's contents" "$contents" "^\./$file\$"
done
# Nothing outside /usr: no build or scratch paths leak into the package.
Expect "the package's contents" "$(grep -v '^\./usr/' <<<"$contents" | grep -v '^\./$' || true)" '^$'
rm -rf "$scratch"
[ "$failed" -eq 0 ] && echo "$(basename "$deb"): fields and contents as expected"
exit "$failed"
