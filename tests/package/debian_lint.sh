#!/usr/bin/env bash
# Debian's own checks of a package: no error and no warning may remain.
# Usage: debian_lint.sh PACKAGE
set -euo pipefail

lintian --fail-on error,warning --info "$1"
echo "lintian: no errors or warnings"
