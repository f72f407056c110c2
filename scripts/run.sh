#!/bin/sh
# Starts the program; says what to do when there is no display to show it on.
set -eu
program="$1"
if [ ! -x "$program" ]; then
    echo "run: $program was not built yet" >&2
    exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run: no display found. Start it from a desktop session: $program" >&2
    echo "     or on a virtual display: xvfb-run -a $program" >&2
    exit 1
fi
exec "$program"
