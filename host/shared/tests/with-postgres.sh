#!/bin/sh
# Runs a command against a throw-away PostgreSQL cluster of its own: an unprivileged
# owner, TLS with a certificate made for the run, scram-sha-256 passwords, listening on
# 127.0.0.1 only, on a free port. The cluster is stopped and removed whatever happens.
# The command gets LEXIVO_PG_HOST, LEXIVO_PG_PORT, LEXIVO_PG_USER, LEXIVO_PG_PASSWORD,
# LEXIVO_PG_CA_FILE, and LEXIVO_PG_STOP / LEXIVO_PG_START (shell commands) to take the
# server down and back up.
set -eu
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
work=$(mktemp -d "${TMPDIR:-/tmp}/lexivo-postgres-XXXXXX")
chmod 700 "$work"
as_owner=""
if [ "$(id -u)" = 0 ]; then as_owner="runuser -u nobody --"; chown nobody "$work"; fi
data="$work/data"
cleanup() {
    $as_owner "$bin/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

password=lexivo-test-$$
printf %s "$password" > "$work/pwfile"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost \
    -addext "subjectAltName=DNS:localhost,IP:127.0.0.1" \
    -keyout "$work/server.key" -out "$work/server.crt" 2>/dev/null
chmod 600 "$work/server.key"
mkdir "$data"
if [ -n "$as_owner" ]; then chown nobody "$work/server.key" "$work/server.crt" "$work/pwfile" "$data"; fi
$as_owner "$bin/initdb" -D "$data" -U lexivo_admin --pwfile="$work/pwfile" \
    --auth-host=scram-sha-256 --auth-local=reject -E UTF8 --locale=C.UTF-8 >/dev/null
rm -f "$work/pwfile"

printf '%s\n' "host all all 127.0.0.1/32 scram-sha-256" > "$data/pg_hba.conf"
cp "$data/postgresql.conf" "$work/postgresql.base"
# A port taken by someone else makes the start fail: another random one is tried.
attempt=0
while :; do
    port=$((20000 + $(od -An -N2 -tu2 /dev/urandom) % 40000))
    cp "$work/postgresql.base" "$data/postgresql.conf"
    cat >> "$data/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = ''
ssl = on
ssl_cert_file = '$work/server.crt'
ssl_key_file = '$work/server.key'
password_encryption = 'scram-sha-256'
max_connections = 60
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
    start="$as_owner $bin/pg_ctl -D $data -l $work/server.log -w -t 60 start"
    if $start >/dev/null; then break; fi
    attempt=$((attempt + 1))
    if [ "$attempt" -ge 10 ]; then cat "$work/server.log" >&2; exit 1; fi
done

export LEXIVO_PG_HOST=127.0.0.1 LEXIVO_PG_PORT="$port" LEXIVO_PG_USER=lexivo_admin \
       LEXIVO_PG_PASSWORD="$password" LEXIVO_PG_CA_FILE="$work/server.crt" \
       LEXIVO_PG_STOP="$as_owner $bin/pg_ctl -D $data -m fast -w stop >/dev/null" \
       LEXIVO_PG_START="$start >/dev/null"
status=0
"$@" || status=$?
if [ "$status" != 0 ]; then tail -n 30 "$work/server.log" >&2 || true; fi
exit "$status"
