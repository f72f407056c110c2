#!/bin/sh
# Installs the Debian 12 packages that one or more kinds of work need:
#   install-deps.sh build   build and run the program (the default)
#   install-deps.sh test    build and run the tests, also under the sanitizers
#   install-deps.sh bench   build and run the benchmarks
#   install-deps.sh fuzz    build the fuzz targets with clang
# Each group includes what building needs. Idempotent: apt-get runs only when
# something is missing.
set -eu

# Building and running: the compiler, CMake, Qt, the CRC kernels, zlib for the
# resource generator, and a virtual display for machines without one.
BUILD="build-essential cmake ninja-build pkg-config \
qt6-base-dev libgl-dev \
libisal-dev zlib1g-dev \
xvfb xauth"
# The tests: GoogleTest, the sources of the locales the type lookup is
# checked under, the font that the window layout tests measure, and the fonts
# the font dialog is tried with: families that Qt lists only with their
# foundry (the URW fonts, installed twice by the two packages) and a family
# with a regular and a bold face only (Noto Sans Mono).
TEST="libgtest-dev libgmock-dev locales fonts-dejavu-core \
fonts-urw-base35 gsfonts fonts-noto-mono"
BENCH="libbenchmark-dev"
# The fuzz targets sit beside the tests and are configured with them.
FUZZ="$TEST clang-14 libclang-rt-14-dev"

[ "$#" -gt 0 ] || set -- build
packages="$BUILD"
for group in "$@"; do
    case "$group" in
    build) ;;
    test) packages="$packages $TEST" ;;
    bench) packages="$packages $BENCH" ;;
    fuzz) packages="$packages $FUZZ" ;;
    *)
        echo "install-deps: unknown group '$group' (build, test, bench or fuzz)" >&2
        exit 2
        ;;
    esac
done

missing=""
for p in $packages; do
    case " $missing " in *" $p "*) continue ;; esac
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
# sudo starts apt-get with a clean environment, so the setting that keeps
# package scripts from asking questions is passed through env.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing
