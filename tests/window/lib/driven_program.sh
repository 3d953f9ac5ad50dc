# Pieces the window tests share, sourced by them: each test runs itself again inside an Xvfb
# display, and drives the program through a pipe while xdotool sends real input from outside.

# The test's scratch folder, removed when the test ends.
make_work() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
}

# Runs this test again inside Xvfb as `$0 --inside PROGRAM WORK`, on a screen of $screen pixels
# (1080x1440 unless set). When that fails, the rest of the arguments, a command, read the
# program's log on standard input, and the test fails.
run_in_xvfb() {
  local program=$1 work=$2
  shift 2
  xvfb-run -a -s "-screen 0 ${screen:-1080x1440}x24" bash "$0" --inside "$program" "$work" || {
    "$@" <"$work/run.log" || true
    exit 1
  }
}

# Starts the program (the arguments) reading driver commands from a pipe: commands go to fd 3,
# state lines come back on fd 4, its standard error is added to $work/run.log; $pid is set.
start_driven() {
  rm -f "$work/commands" "$work/states"
  mkfifo "$work/commands" "$work/states"
  "$@" --script - <"$work/commands" >"$work/states" 2>>"$work/run.log" &
  pid=$!
  exec 3>"$work/commands" 4<"$work/states"
}

# Asks the driven program to quit, closes its command pipe and waits for it to end.
quit_driven() {
  printf 'quit\n' >&3
  exec 3>&-
  wait "$pid"
}

# Lets a second of game time pass at a time, up to a minute, until the jq test $1 holds on the
# state line and the jq value $2 reads the same twice running; $line is the last state line.
wait_settled() {
  local previous="" view
  for _ in $(seq 1 60); do
    printf 'wait 1\nstate\n' >&3
    read -r line <&4
    view=$(jq -c "$2" <<<"$line")
    if [ "$(jq -r "$1" <<<"$line")" = "true" ] && [ "$view" = "$previous" ]; then
      return 0
    fi
    previous=$view
  done
}
