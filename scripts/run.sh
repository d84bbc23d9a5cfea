#!/usr/bin/env bash
# Installs what is missing, builds, and starts Zendrik.
# Starts the window program; when only the command-line front end is built, the arguments go to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh"
bin="$root/build/bin"
if [ -x "$bin/zendrik" ]; then
  exec "$bin/zendrik" "$@"
elif [ -x "$bin/zendrik-cli" ]; then
  [ $# -gt 0 ] || set -- "$PWD"
  exec "$bin/zendrik-cli" "$@"
fi
echo "Nothing to start yet: neither zendrik nor zendrik-cli is built." >&2
exit 1
