#!/bin/sh
# Installs the Debian 12 packages that building, testing and running need.
# Idempotent: apt-get runs only when something is missing.
set -eu

PACKAGES="build-essential cmake ninja-build pkg-config \
qt6-base-dev libgl-dev \
libgtest-dev libgmock-dev libbenchmark-dev \
libisal-dev zlib1g-dev \
clang-14 libclang-rt-14-dev \
xvfb xauth"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
        missing="$missing $p"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "install-deps: installing:$missing"
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO=sudo
    else
        echo "install-deps: not root and no sudo; run as root:" >&2
        echo "  apt-get update && apt-get install -y --no-install-recommends$missing" >&2
        exit 1
    fi
else
    SUDO=
fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
