#!/bin/sh
# Runs a command against a real Secret Service of its own: a private session bus and a
# GNOME Keyring unlocked with a test password, in a throw-away home. Nothing of the
# user's own keyring or bus is reached.
set -eu
home=$(mktemp -d "${TMPDIR:-/tmp}/lexivo-keyring-XXXXXX")
trap 'rm -rf "$home"' EXIT INT TERM
mkdir -p "$home/data" "$home/config" "$home/cache" "$home/run"
chmod 700 "$home/run"
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
XDG_RUNTIME_DIR="$home/run" dbus-run-session -- sh -c '
  # --unlock creates the "login" keyring with this password and makes it the default collection.
  eval "$(printf %s lexivo-test-password | gnome-keyring-daemon --unlock --components=secrets)"
  export GNOME_KEYRING_CONTROL
  "$@"' lexivo-keyring "$@"
