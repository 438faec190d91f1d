#!/usr/bin/env bash
# What the Debian package holds, read from the package itself: a desktop entry and metainfo that
# their validators pass without a remark, the icon in each size a launcher asks for, the scalable
# icon drawing the same picture, the desktop entry passing the selection, Qt's Wayland plugin
# asked for, the checksum libraries depended on, and the project's version wherever a version is
# shown.
# Usage: debian_contents.sh PACKAGE VERSION
set -euo pipefail

package=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

dpkg-deb -x "$package" "$work/root"
share="$work/root/usr/share"

[ -x "$work/root/usr/bin/plyweld" ] || fail "no /usr/bin/plyweld"
[ -s "$share/doc/plyweld/copyright" ] || fail "no copyright file"
grep -q "^License: Expat" "$share/doc/plyweld/copyright" || fail "the copyright file names no licence"

remarks=$(desktop-file-validate "$share/applications/plyweld.desktop" 2>&1) ||
  fail "desktop entry: $remarks"
[ -z "$remarks" ] || fail "desktop entry: $remarks"
# "Open With" in a file manager hands the selected files over.
grep -qx 'Exec=plyweld %F' "$share/applications/plyweld.desktop" ||
  fail "the desktop entry does not pass the selected files (%F)"
# The window is a native client of a Wayland desktop only with Qt's Wayland plugin.
dpkg-deb -f "$package" Recommends Depends | grep -E '(^|[ ,:])qt6-wayland([ ,(]|$)' >/dev/null ||
  fail "the package neither recommends nor depends on qt6-wayland"
# The checksums come from the system's libraries: OpenSSL's libcrypto, ISA-L's CRC-32, and xxHash's
# XXH3 for what is read back from a stick or a share.
for library in libssl3 libisal2 libxxhash0; do
  dpkg-deb -f "$package" Depends | grep -E "(^|[ ,:])$library([ ,(]|\$)" >/dev/null ||
    fail "the package does not depend on $library"
done
metainfo="$share/metainfo/org.plyweld.plyweld.metainfo.xml"
appstreamcli validate --no-net --strict "$metainfo" || fail "metainfo does not validate"

for size in 16 32 48 64 128 256; do
  icon="$share/icons/hicolor/${size}x${size}/apps/plyweld.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "$icon is not $size pixels"
done
# The scalable icon, drawn at the drawing's size, is the 32-pixel picture.
rsvg-convert -w 32 -h 32 "$share/icons/hicolor/scalable/apps/plyweld.svg" -o "$work/scalable.png"
differing=$(compare -metric AE "$work/scalable.png" "$share/icons/hicolor/32x32/apps/plyweld.png" \
  null: 2>&1) || true
[ "$differing" = 0 ] || fail "the scalable icon differs from the 32-pixel one in $differing pixels"

[ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "the package is not version $version"
zcat "$share/man/man1/plyweld.1.gz" | grep "^\.TH PLYWELD 1 .*\"plyweld $version\"" >/dev/null ||
  fail "the manual page is not of version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo is not of version $version"
zcat "$share/doc/plyweld/changelog.gz" | head -n 1 | grep -F "plyweld ($version)" >/dev/null ||
  fail "the changelog does not begin with version $version"
echo "package contents as expected"
