#!/bin/sh
# Installs the Debian packages that one use of this project needs, and only
# those that are missing:
#   demo  the library, the examples and kalidor-inspect (the README's main job)
#   test  demo, plus what the test suite needs
#   ci    test, plus what the continuous-integration run needs (second
#         compiler, sanitizer runtimes, benchmarks and their peer libraries,
#         API reference, style checks, fresh-root checks)
# As root it installs them with apt-get; otherwise it prints the apt-get line
# to run and fails. POSIX sh, so that it runs on a minimal Debian root.
set -eu

usage() {
    echo "usage: $0 demo|test|ci" >&2
    exit 2
}

[ $# -eq 1 ] || usage

DEMO_PACKAGES="cmake ninja-build g++ nlohmann-json3-dev"
TEST_PACKAGES="$DEMO_PACKAGES libgtest-dev libgmock-dev pkg-config valgrind"
CI_PACKAGES="$TEST_PACKAGES clang libclang-rt-14-dev clang-format clang-tidy git
    libbenchmark-dev librttr-dev libcamp-dev libboost-dev python3
    doxygen debootstrap"

case $1 in
    demo) wanted=$DEMO_PACKAGES ;;
    test) wanted=$TEST_PACKAGES ;;
    ci) wanted=$CI_PACKAGES ;;
    *) usage ;;
esac

if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "$0: not a Debian system; make sure these are installed: $wanted" >&2
    exit 0
fi

missing=""
for package in $wanted; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    if [ "$status" != "install ok installed" ]; then
        missing="$missing $package"
    fi
done
[ -n "$missing" ] || exit 0

install_line="apt-get install -y --no-install-recommends$missing"
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: missing Debian packages; install them as root with:" >&2
    echo "  $install_line" >&2
    exit 1
fi

echo "installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update
# shellcheck disable=SC2086 # the list is meant to split into words
apt-get install -y --no-install-recommends $missing
