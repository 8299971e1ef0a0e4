#!/usr/bin/env bash
# usage: ./test.sh [release|asan|tsan] [ctest options]
set -euo pipefail
cd "$(dirname "$0")"

preset=${1:-release}
case $preset in
release | asan | tsan) shift || true ;;
*)
    echo "usage: ./test.sh [release|asan|tsan] [ctest options]" >&2
    exit 2
    ;;
esac

Scripts/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"
