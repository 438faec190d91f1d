#!/usr/bin/env bash
# The Windows zip as a user gets it: checked against SHA256SUMS, unpacked into a directory of its
# own, holding the program, its licence and its note, and that plyweld.exe joining files under
# Wine, driven by the automation program plyweld_driver placed beside it.
# Usage: windows_zip.sh PACKAGE_DIRECTORY VERSION WINDOWS_BUILD_DIRECTORY
set -euo pipefail

packages=$(realpath "$1")
version=$2
build=$(realpath "$3")
top=$(realpath "$(dirname "$0")/../..")
zip="plyweld-$version-windows-x64.zip"
work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-zip.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$packages" && sha256sum --check --strict SHA256SUMS) || fail "SHA256SUMS does not match"
grep -q " $zip\$" "$packages/SHA256SUMS" || fail "SHA256SUMS does not list $zip"

unzip -q "$packages/$zip" -d "$work/unpacked"
listing=$(cd "$work/unpacked" && find . -type f | sort | tr '\n' ' ')
[ "$listing" = "./LICENSE ./README.txt ./plyweld.exe " ] || fail "the zip holds $listing"
grep -q "MIT License" "$work/unpacked/LICENSE" || fail "LICENSE is not the licence"

# The version resource says which version this is.
strings -e l "$work/unpacked/plyweld.exe" | grep -A 1 -x ProductVersion | grep -x "$version" >/dev/null ||
  fail "plyweld.exe does not carry version $version"

cp "$build/src/app/plyweld_driver.exe" "$work/unpacked/"
"$top/tests/support/wine/run-with-display" "$top/cmake/wine-run" "$build/wine-gui" \
  "$work/unpacked/plyweld_driver.exe" \
  --gtest_filter=JoinTest.JoinsTheSelectedFilesInListOrderOverAnExistingOutput | tee "$work/driver.log"
# A filter that matches nothing passes as well: the one scenario must have run.
grep -q "PASSED.* 1 test" "$work/driver.log" || fail "the join scenario did not run"
echo "the zip's plyweld.exe joins files under Wine"
