#!/bin/bash
# Runs a command on the desktop a blind player has: an X server with a small window manager
# that gives new windows the focus, a session bus of its own with the accessibility bus
# beside it, the speech server with its synthesizer writing to ALSA's null device, and the
# screen reader, whose debug file holds every line it speaks. All of it lives in a private
# home that goes when the command ends; nothing of the machine's own settings is read or
# changed.
#   Orca.sh COMMAND [ARGUMENTS...]
# The command finds the debug file in ORCA_LOG; with KEEP_ORCA_LOG=FILE set, it is kept there.
set -eu
. "$(dirname "$0")/ending.sh"
at_end '[ -z "${KEEP_ORCA_LOG:-}" ] || cp "$work/orca.log" "$KEEP_ORCA_LOG"'
at_end '[ ! -s "$work/speechd.pid" ] || kill "$(cat "$work/speechd.pid")"'

export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# No desktop settings daemon: the settings the session asks for are kept in memory.
export GSETTINGS_BACKEND=memory

start_xvfb xvfb "$work/display" -screen 0 1024x768x24
export DISPLAY=":$(cat "$work/display")"
start_buses
spawn wm openbox --config-file /etc/xdg/openbox/rc.xml >"$work/openbox.log" 2>&1

# The synthesizer speaks into ALSA's null device.
printf 'pcm.!default { type null }\n' >"$HOME/.asoundrc"
cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
cat >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<END
AudioOutputMethod "alsa"
DefaultModule espeak-ng
END
speech-dispatcher --run-daemon --timeout 0 --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
    --pid-file "$work/speechd.pid" --log-level 1 >"$work/speechd.log" 2>&1 ||
    fail "the speech server did not start: $(cat "$work/speechd.log")"

# The screen reader's settings: speech on, no braille, no sounds, no key echo, so that the
# debug file holds what the program makes it say.
mkdir -p "$work/orca"
cat >"$work/orca/user-settings.conf" <<END
{"general": {"enableSpeech": true, "enableBraille": false, "enableSound": false,
             "enableKeyEcho": false, "enableEchoByCharacter": false, "enableEchoByWord": false,
             "enableTutorialMessages": false, "keyboardLayout": 1,
             "orcaModifierKeys": ["Insert", "KP_Insert"]},
 "profiles": {"default": {"profile": ["Default", "default"]}},
 "pronunciations": {}, "keybindings": {}}
END
# The debug file is written a line at a time, so that what is said can be read as it is said.
printf 'from orca import debug\nif debug.debugFile:\n    debug.debugFile.reconfigure(line_buffering=True)\n' \
    >"$work/orca/orca-customizations.py"
export ORCA_LOG="$work/orca.log"
# The reader will not start while any other reader of this user runs, anywhere on the
# machine, which it asks pgrep; here pgrep sees only the processes on this session's bus,
# so that a reader in another test or on the machine's own desktop is none of its business.
mkdir "$work/bin"
cat >"$work/bin/pgrep" <<'END'
#!/bin/sh
for pid in $(/usr/bin/pgrep "$@"); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null |
        grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" && echo "$pid"
done
exit 0
END
chmod +x "$work/bin/pgrep"
PATH="$work/bin:$PATH" spawn orca orca --user-prefs "$work/orca" --debug-file "$ORCA_LOG" >"$work/orca.out" 2>&1
for _ in $(seq 600); do grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null && break; sleep 0.05; done
grep -q "SPEECH OUTPUT" "$ORCA_LOG" 2>/dev/null || fail "the screen reader said nothing: $(cat "$work/orca.out")"

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
# Under a heavy load the speech server now and then drops the reader in mid-sentence, which
# then says no more: not the program's doing, so the run goes once more on a fresh session.
if [ $status -ne 0 ] && [ -z "${ORCA_AGAIN:-}" ] && grep -q "SPEECH DISPATCHER: Connection lost" "$ORCA_LOG"; then
    echo "the speech server dropped the screen reader: once more, on a fresh session"
    status=0
    ORCA_AGAIN=1 "$0" "$@" || status=$?
fi
exit $status
