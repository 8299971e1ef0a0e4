#!/usr/bin/env bash
# Formats the sources in place; with --check it only reports what would change.
set -euo pipefail
cd "$(dirname "$0")/.."

Scripts/install-packages.sh clang-format
mode=(-i)
[[ ${1:-} != --check ]] || mode=(--dry-run --Werror)
find Source SimHost Tests Benchmarks \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 -n 32 -P "$(nproc)" clang-format "${mode[@]}"
