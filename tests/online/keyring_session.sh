#!/usr/bin/env bash
# Runs the keyring test of TEST_PROGRAM inside a private D-Bus session with its own
# gnome-keyring (a fresh, unlocked login keyring in a scratch home). Usage:
#   dbus-run-session -- keyring_session.sh TEST_PROGRAM
set -euo pipefail
program=${1:?usage: keyring_session.sh TEST_PROGRAM}
home=$(mktemp -d)
trap 'kill "${GNOME_KEYRING_PID:-}" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/.local/share XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'padvinder-test' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL GNOME_KEYRING_PID
PADVINDER_KEYRING_SESSION=1 "$program" --gtest_filter='SecretCredentialStoreTest.*'
