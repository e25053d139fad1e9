#!/usr/bin/env bash
# As CI runs it, as root on a throwaway machine: installs the package just built, runs the given
# test command against the installed /usr/bin/lexivo, and removes the package whatever happens.
# Usage: install-and-start.sh <deb> <command…>
set -euo pipefail
deb=$1; shift
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root"
  exit 77
fi
package() { "$here/deb-package.sh" "$@"; }
trap 'package remove' EXIT
# A package left by an earlier run gives way to the one just built.
package remove
package install "$deb"
[ "$(command -v lexivo)" = /usr/bin/lexivo ] || { echo "lexivo is not /usr/bin/lexivo after installing" >&2; exit 1; }
LEXIVO_BINARY=/usr/bin/lexivo LEXIVO_PACKAGE_TOOL="$here/deb-package.sh" "$@"
