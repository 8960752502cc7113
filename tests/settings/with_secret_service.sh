#!/bin/sh
# Runs a command on a private session bus with a secret service: GNOME
# Keyring, its login keyring unlocked with an empty password, in a fresh
# home folder, so no test touches the user's own keyring.
set -eu
dir=$(mktemp -d "${TMPDIR:-/tmp}/tripdesk-keyring-XXXXXX")
trap 'rm -rf "$dir"' EXIT INT TERM
export HOME="$dir/home" XDG_DATA_HOME="$dir/home/.local/share" XDG_CONFIG_HOME="$dir/home/.config" \
       XDG_RUNTIME_DIR="$dir/run"
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- sh -c 'printf "\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null && "$@"' \
  sh "$@" || status=$?
exit $status
