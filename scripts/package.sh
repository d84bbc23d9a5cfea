#!/usr/bin/env bash
# Builds the Debian package zendrik_<version>_amd64.deb into OUTPUT (default: the current folder),
# for `apt install ./zendrik_<version>_amd64.deb`.
#   scripts/package.sh [--from BUILD] [OUTPUT]
# Without --from it installs what is missing and builds build-package/ with Debian's hardening
# flags, dated by the last commit; --from BUILD packs that already-built tree as it is.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

from=""
output="$PWD"
while [ $# -gt 0 ]; do
  case "$1" in
    --from) from=${2:?--from needs a build folder}; shift 2 ;;
    -*) echo "usage: scripts/package.sh [--from BUILD] [OUTPUT]" >&2; exit 2 ;;
    *) output=$1; shift ;;
  esac
done

if [ -z "$from" ]; then
  "$root/scripts/deps.sh"
  from="$root/build-package"
  export DEB_BUILD_MAINT_OPTIONS=hardening=+all
  export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}
  cmake -S "$root" -B "$from" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZENDRIK_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
  cmake --build "$from" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
fi

# cpack works in a folder of its own, so that only the package lands in OUTPUT.
mkdir -p "$output"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack --config "$from/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
for deb in "$work"/zendrik_*.deb; do
  mv "$deb" "$output/"
  echo "$output/$(basename "$deb")"
done
