# Sourced first by every end-to-end script: a work folder of its own, and everything the
# script starts ended with it on every path, a failed set-up included.
#   $work                 the folder, removed at the end
#   spawn NAME CMD...     CMD in the background, in a process group of its own, its pid in
#                         NAME; at the end the whole group gets TERM, and KILL 2 s later
#   ending_add PID...     a background job started otherwise, ended with the rest
#   at_end CODE           run at the end, before the groups are ended (a daemon's pid file)
#   own_ending            in a subshell that starts helpers of its own: they end with it, and
#                         the folder and the script's own helpers are left to the script
#   fail MESSAGE          says FAIL: MESSAGE and ends the script
#   start_buses           a session bus of its own (DBUS_SESSION_BUS_ADDRESS, its pid in
#                         $work/bus.pid) with the accessibility bus beside it (as launcher)
#   start_xvfb NAME FILE ARGS...  an X server of its own (spawned as NAME), its display number
#                         in FILE once it takes clients
# Nothing here stops at a name that is not set, so a set-up that fails halfway ends cleanly.
[ -z "${ending_owner:-}" ] || return 0
work=$(mktemp -d)
ending_owner=$BASHPID
ending_groups=()
ending_pids=()
ending_code=()

spawn() {
    local name=$1
    shift
    # Under job control the shell already gives each job its group, and leaves INT as it came.
    # <&0: a job of a shell without job control would read /dev/null, not the caller's input.
    if [[ $- == *m* ]]; then "$@" <&0 & else setsid "$@" <&0 & fi
    printf -v "$name" %s "$!"
    ending_groups+=("$!")
}
ending_add() { ending_pids+=("$@"); }
at_end() { ending_code+=("$1"); }
own_ending() { ending_groups=(); ending_pids=(); ending_code=(); trap end_all EXIT; }
fail() { echo "FAIL: $*"; exit 1; }

start_buses() {
    dbus-daemon --session --fork --print-address=1 --print-pid=3 >"$work/bus" 3>"$work/bus.pid" </dev/null ||
        fail "the session bus did not start"
    at_end 'kill "$(cat "$work/bus.pid")"'
    DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
    export DBUS_SESSION_BUS_ADDRESS
    spawn launcher /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/launcher.log" 2>&1 </dev/null
}

# -noreset: a server that resets when its last client leaves refuses the clients that come
# meanwhile, as a window manager started beside a test's first polls.
start_xvfb() {
    local name=$1 file=$2 pid
    shift 2
    spawn "$name" Xvfb -displayfd 3 -noreset -nolisten tcp "$@" 3>"$file" 2>"$file.log" </dev/null >/dev/null
    pid=${!name}
    for _ in $(seq 100); do
        [ -s "$file" ] && return
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "Xvfb did not start: $(head -c 2000 "$file.log")"
}

end_all() {
    local status=$? code pid killer
    trap - EXIT
    set +e
    for code in "${ending_code[@]}"; do eval "$code" >/dev/null 2>&1 || :; done
    if [ $((${#ending_groups[@]} + ${#ending_pids[@]})) -gt 0 ]; then
        # Groups, not pids: a group outlives its leader while a child of it lives.
        for pid in "${ending_groups[@]}"; do kill -TERM -- "-$pid" 2>/dev/null; done
        for pid in "${ending_pids[@]}"; do kill -TERM "$pid" 2>/dev/null; done
        setsid sh -c 'sleep 2; for p; do kill -KILL -- "-$p"; done' ending "${ending_groups[@]}" \
            >/dev/null 2>&1 </dev/null &
        killer=$!
        for pid in "${ending_groups[@]}" "${ending_pids[@]}"; do wait "$pid" 2>/dev/null; done
        for pid in "${ending_groups[@]}"; do kill -KILL -- "-$pid" 2>/dev/null; done
        kill -KILL -- "-$killer" 2>/dev/null
        wait "$killer" 2>/dev/null
    fi
    [ "$BASHPID" != "$ending_owner" ] || rm -rf "$work"
    exit $status
}
trap end_all EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
