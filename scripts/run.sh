#!/usr/bin/env bash
# The main job: installs what is missing, builds, and runs the stand-in host.
# Arguments go to the host (see the README).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
if [[ -f "$root/build/bin/ArdentixOptions.so" ]]; then
  exec "$root/build/bin/ardentix_host" "$@"
fi
echo "run: everything is built (build/bin); the options module is not part of the build yet."
