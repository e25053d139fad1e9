#!/bin/sh
# Runs a command on a private session bus whose notification service is the test's own
# stand-in (notification-stand-in.py), recording every Notify call as a JSON line in
# $LEXIVO_NOTIFY_LOG. Nothing of the user's own bus or desktop is reached.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/lexivo-notify-XXXXXX")
trap 'rm -rf "$work"' EXIT INT TERM
export LEXIVO_NOTIFY_LOG="$work/notify.jsonl"
: > "$LEXIVO_NOTIFY_LOG"
dbus-run-session -- sh -c '
  # the system Python, which has python3-dbus and python3-gi
  /usr/bin/python3 "$0" "$LEXIVO_NOTIFY_LOG" &
  standin=$!
  trap "kill $standin" EXIT
  # wait until the stand-in owns its name (at most 10 s)
  for i in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.Notifications 2>/dev/null | grep -q "boolean true" && break
    sleep 0.1
  done
  "$@"' "$here/notification-stand-in.py" "$@"
