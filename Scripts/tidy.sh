#!/usr/bin/env bash
# usage: Scripts/tidy.sh [FILE...]     Runs clang-tidy over the product and the stand-in host, or the given files.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian's default clang is too old for the standard library's ranges.
Scripts/install-packages.sh clang-tidy-19
Scripts/build.sh release simhost Vantrel

# The same commands without the one option that only GCC knows.
mkdir -p build/tidy
sed 's/ -fno-gnu-unique//' build/release/compile_commands.json >build/tidy/compile_commands.json

files=("$@")
(($#)) || mapfile -t files < <(find Source SimHost -name '*.cpp' ! -name uNoWindows.cpp)
# The standard library's own stable_sort calls a function that the same library marks as deprecated.
printf '%s\n' "${files[@]}" |
    xargs -n 4 -P "${JOBS:-$(nproc)}" clang-tidy-19 --quiet -p build/tidy \
        --extra-arg=-Wno-unknown-warning-option --extra-arg=-Wno-deprecated-declarations
