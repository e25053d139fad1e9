#!/usr/bin/env bash
# Installs (install <deb>) or removes (remove) the lexivo package on this machine; waits for
# another apt or dpkg run to finish rather than failing on its lock.
set -euo pipefail
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300 "$@"; }
case "${1:-}" in
  install) apt_get install --no-install-recommends "$(realpath "$2")" ;;
  remove)
    if dpkg-query -W -f='${Status}' lexivo 2>/dev/null | grep -q 'ok installed'; then apt_get purge lexivo; fi ;;
  *) echo "usage: $0 install <deb> | remove" >&2; exit 2 ;;
esac
