# The game in a window under Xvfb, for the window tests to source. Needs ORVANE (the game), CLOSE
# (the close_window helper) and WORK (a fresh folder; the log goes to $WORK/log.txt);
# ORVANE_GAME_FLAGS, when set, goes before the options of every start (--gles).

# Starts the game with the given options; sets PID, WID, X, Y, WIDTH and HEIGHT.
start_game() {
  # shellcheck disable=SC2086
  "$ORVANE" ${ORVANE_GAME_FLAGS:-} "$@" > "$WORK/log.txt" 2>&1 &
  PID=$!
  WID=""
  for _ in $(seq 1 50); do
    WID=$(xdotool search --name '^Orvane$' 2>/dev/null | head -1)
    [ -n "$WID" ] && break
    sleep 0.2
  done
  [ -n "$WID" ] || { echo "no window appeared"; cat "$WORK/log.txt"; kill $PID; exit 1; }
  eval "$(xdotool getwindowgeometry --shell "$WID")"
  xdotool windowfocus --sync "$WID" 2>/dev/null
}

# Closes the window; the game must quit with code 0.
stop_game() {
  "$CLOSE" "$WID"
  for _ in $(seq 1 50); do kill -0 $PID 2>/dev/null || break; sleep 0.2; done
  if kill -0 $PID 2>/dev/null; then echo "the game did not quit when its window closed"; kill $PID; exit 1; fi
  wait $PID
  CODE=$?
  [ $CODE -eq 0 ] || { echo "exit code $CODE"; cat "$WORK/log.txt"; exit 1; }
}
