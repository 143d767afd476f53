#!/bin/bash
# The fuzzer of the accessibility bus (fuzz_accessibility.py) on a fresh program, run by
# InX11.sh --atspi; the credit line's opener is one that opens nothing.
#   InX11.sh --atspi FuzzAccessibility.sh PROGRAM XWIN      (SEED=n replays, DURATION=s)
set -u
. "$(dirname "$0")/ending.sh"
mkdir "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
PATH="$work/bin:$PATH" APP_LOG="$work/app.log" timeout $((${DURATION:-20} + 120)) \
    /usr/bin/python3 "$(dirname "$0")/fuzz_accessibility.py" "$@"
