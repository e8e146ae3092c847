#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the stand-in host.
# Arguments go to the host (see the README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/ardentix_host" "$@"
