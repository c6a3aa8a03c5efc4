#!/usr/bin/env bash
# Runs kalidor-inspect on the geometry module and prints each command before
# its output, as README.md shows them.
#   demo.sh INSPECTOR MODULE
# The commands run in the module's directory with the inspector's directory
# first on PATH, so that they read as a user would type them there.
set -euo pipefail

if (($# != 2)); then
    echo "usage: demo.sh INSPECTOR MODULE" >&2
    exit 2
fi
inspector_dir=$(cd "$(dirname "$1")" && pwd)
module_dir=$(cd "$(dirname "$2")" && pwd)
module=./$(basename "$2")
export PATH="$inspector_dir:$PATH"
cd "$module_dir"

# Prints the command as typed, quoting the words that need it, then runs it;
# a blank line parts it from the one before.
first=yes
run() {
    local shown=() word
    for word in "$@"; do
        if [[ $word =~ ^[A-Za-z0-9_./:=-]+$ ]]; then
            shown+=("$word")
        else
            shown+=("'$word'")
        fi
    done
    if [[ $first == yes ]]; then
        first=no
    else
        echo
    fi
    echo "\$ ${shown[*]}"
    local status=0
    "$@" || status=$?
    return "$status"
}

# The same for a command that must fail; its error goes to standard output
# so that it shows in order.
run_failing() {
    if run "$@" 2>&1; then
        echo "demo.sh: expected this command to fail: $*" >&2
        exit 1
    fi
}

run kalidor-inspect --load "$module" list 'geo::S*'
run kalidor-inspect --load "$module" show geo::Circle
run kalidor-inspect --load "$module" new geo::Polygon '(0, 0)' '(4, 0)' '(0, 3)'
run kalidor-inspect --load "$module" call geo::Point distanceTo '(3, 4)'
run kalidor-inspect --load "$module" get geo::Circle area
run kalidor-inspect --load "$module" set geo::Circle colour Red
run kalidor-inspect --load "$module" --json get geo::Rectangle width
run kalidor-inspect --load "$module" --with '(0, 0)' --with '(4, 0)' call geo::Line distanceTo '(1, 3)'
run kalidor-inspect --load "$module" list 'std::map*'
run kalidor-inspect --load "$module" get geo::Scene landmarks
run kalidor-inspect --load "$module" set geo::Scene landmarks harbour '(3, 4)'
run kalidor-inspect --load "$module" set geo::Scene background Blue
run kalidor-inspect --load "$module" new geo::Scene --from scene.json
run_failing kalidor-inspect --load "$module" new geo::Shape
run_failing kalidor-inspect --load "$module" get geo::Circle raduis
