#!/usr/bin/env bash
# Builds the library and starts the stand-in host with it. ./run.sh --help lists the options.
set -euo pipefail
root=$(dirname "$0")

"$root/Scripts/build.sh" release simhost Vantrel >&2
exec "$root/build/release/bin/simhost" "$@"
