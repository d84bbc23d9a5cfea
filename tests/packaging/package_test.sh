#!/usr/bin/env bash
# The Debian package, made by scripts/package.sh from the suite's build tree into a temporary
# folder of this test's own, then looked at, linted and unpacked there; nothing is installed on
# the machine. Each check builds its own package.
#   package_test.sh CHECK BUILD_FOLDER VERSION
set -euo pipefail
check=$1
build=$2
version=$3
source_root=$(cd "$(dirname "$0")/../.." && pwd)
program_folder="opt/Quorval/Zendrik - Twinbane"

work=$(mktemp -d "${TMPDIR:-/tmp}/zendrik-test-XXXXXX")
started=()  # processes of programs from the package that this test started, by id
ended() {
  [[ "$(readlink "/proc/$1/exe" 2>/dev/null)" != "$work"/* ]]
}
cleanup() {
  for pid in "${started[@]}"; do
    ended "$pid" || kill -KILL "$pid" 2>/dev/null || true
    for _ in $(seq 100); do ended "$pid" && break; sleep 0.1; done
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need() {
  command -v "$1" >/dev/null || fail "$1 is missing (scripts/deps.sh installs it)"
}

need dpkg-deb
deb=$("$source_root/scripts/package.sh" --from "$build" "$work/out")
[ "$deb" = "$work/out/zendrik_${version}_amd64.deb" ] || fail "package.sh made '$deb', not zendrik_${version}_amd64.deb"

unpacked="$work/root"
unpack() {
  dpkg-deb -x "$deb" "$unpacked"
}

# The control fields: the version is the product's, and Depends holds the libraries the programs
# link (found by dpkg-shlibdeps) and what they load by name, but nothing only the build needs.
check_control() {
  [ "$(dpkg-deb --field "$deb" Package)" = zendrik ] || fail "the package is not named zendrik"
  [ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the version is not $version"
  [ "$(dpkg-deb --field "$deb" Architecture)" = amd64 ] || fail "the architecture is not amd64"
  local depends
  depends=$(dpkg-deb --field "$deb" Depends | tr -d ' ' | tr ',' '\n' | sed 's/(.*//')
  echo "Depends: $(dpkg-deb --field "$deb" Depends)"
  local needed=(
    libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 libqt6multimedia6  # linked
    libcurl4 libsodium23 liburing2 libjpeg62-turbo libmagick++-6.q16-8 zlib1g libbz2-1.0 liblzma5
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good  # the notification sound
    qt6-image-formats-plugins qt6-translations-l10n fonts-dejavu-core libmagickcore-6.q16-6-extra
    libglib2.0-bin xdg-utils shared-mime-info
  )
  for p in "${needed[@]}"; do
    grep -qx -- "$p" <<<"$depends" || fail "Depends lacks $p"
  done
  if grep -E -- '-dev$|^(cmake|build-essential|pkg-config|googletest|xvfb|lintian)$' <<<"$depends"; then
    fail "Depends names packages only the build or the tests need"
  fi
}

# Every file of the package, no more: the program and its data in its folder under /opt, the
# commands, the desktop's files, the manual pages and the package's own documents.
check_contents() {
  local listing
  listing=$(dpkg-deb --contents "$deb")
  local expected=(
    "./$program_folder/zendrik"
    "./$program_folder/zendrik-preview-decoder"
    "./$program_folder/Zendrik.html"
    "./$program_folder/data/lang/german.lng"
    "./$program_folder/data/sounds/notify_01.wav"
    ./usr/bin/zendrik
    ./usr/bin/zendrik-cli
    ./usr/bin/zendrik-launcher
    ./usr/share/applications/zendrik.desktop
    ./usr/share/metainfo/com.quorval.Zendrik.metainfo.xml
    ./usr/share/man/man1/zendrik.1.gz
    ./usr/share/man/man1/zendrik-cli.1.gz
    ./usr/share/man/man1/zendrik-launcher.1.gz
    ./usr/share/doc/zendrik/copyright
    ./usr/share/doc/zendrik/changelog.gz
    ./usr/share/lintian/overrides/zendrik
  )
  for size in 16 22 24 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/zendrik.png")
  done
  # The files and links, by their paths as dpkg-deb lists them (a link with its target).
  local files
  files=$(grep -v '^d' <<<"$listing" | sed -E 's/^([^ ]+ +){5}//; s/ -> .*//' | sort)
  local want
  want=$(printf '%s\n' "${expected[@]}" | sort)
  [ "$files" = "$want" ] || fail "the package's files differ from the expected ones:
$(diff <(echo "$want") <(echo "$files") || true)"
  grep -q "^lrwxrwxrwx root/root .* ./usr/bin/zendrik -> /$program_folder/zendrik\$" <<<"$listing" ||
    fail "usr/bin/zendrik does not link to the program in /$program_folder"
  if grep -v '^[^ ]* root/root ' <<<"$listing"; then
    fail "files not owned by root"
  fi
}

# lintian finds no error; its whole output is shown.
check_lintian() {
  need lintian
  local said
  said=$(lintian "$deb" 2>&1 | grep -v '^running with root privileges' || true)
  echo "$said"
  if grep -q '^E: ' <<<"$said"; then
    fail "lintian reports errors"
  fi
}

# The unpacked zendrik-cli tells its version and finds the copies in a small tree.
check_command_line() {
  unpack
  local cli="$unpacked/usr/bin/zendrik-cli"
  [ "$("$cli" --version)" = "zendrik-cli $version" ] || fail "zendrik-cli --version does not say $version"
  mkdir -p "$work/tree/a" "$work/tree/b"
  printf 'same contents' >"$work/tree/a/one.txt"
  printf 'same contents' >"$work/tree/b/two.txt"
  printf 'other bytes!!' >"$work/tree/b/three.txt"
  local found
  found=$("$cli" "$work/tree")
  [ "$found" = "$(printf '%s\n' "$work/tree/a/one.txt" "$work/tree/b/two.txt")" ] ||
    fail "zendrik-cli found other groups: $found"
}

# The unpacked launcher, pointed at the unpacked tree, starts the unpacked program (offscreen, in
# a home of this test's own, the update check off) and ends at once without a word.
check_launcher() {
  unpack
  local home="$work/home"
  mkdir -p "$home/config/Quorval" "$home/data" "$home/cache" "$home/tmp"
  mkdir -m 700 "$home/runtime"
  printf '[General]\nLanguageID=1033\nOPT_CheckBox_AutoUpdate_Checked=false\nUpdateServerURL=http://127.0.0.1:9/\n' \
    >"$home/config/Quorval/Zendrik.conf"
  local said status=0
  said=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" TMPDIR="$home/tmp" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$home/runtime/no-bus" LC_ALL=C.UTF-8 \
    ZENDRIK_COMMON_APPDATA="$unpacked/opt" "$unpacked/usr/bin/zendrik-launcher") || status=$?
  [ "$status" = 0 ] || fail "the launcher ended with $status: $said"
  [ -z "$said" ] || fail "the launcher said: $said"
  # The program it started runs from the unpacked folder; it is ended here once seen.
  local program="$unpacked/$program_folder/zendrik" pid=""
  for _ in $(seq 300); do
    for exe in /proc/[0-9]*/exe; do
      if [ "$(readlink "$exe" 2>/dev/null)" = "$program" ]; then
        pid=${exe#/proc/}
        pid=${pid%/exe}
        break 2
      fi
    done
    sleep 0.1
  done
  [ -n "$pid" ] || fail "no process runs $program"
  started+=("$pid")
  kill -TERM "$pid"
}

# Each manual page renders without a warning; zendrik-cli's names every option and exit status
# that its --help shows.
check_manual_pages() {
  need man
  unpack
  local page text warnings
  for page in zendrik zendrik-cli zendrik-launcher; do
    warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -l "$unpacked/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page(1) renders with warnings: $warnings"
    text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$unpacked/usr/share/man/man1/$page.1.gz")
    grep -qE "^       $page +- " <<<"$text" || fail "$page(1) does not name $page"
    grep -q "^Zendrik $version " <<<"$text" || fail "$page(1) is not of Zendrik $version"
  done
  local help options statuses
  help=$("$unpacked/usr/bin/zendrik-cli" --help)
  text=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$unpacked/usr/share/man/man1/zendrik-cli.1.gz")
  options=$(grep -oE '^  (-[a-z]|--[a-z-]+)(, --[a-z-]+)?' <<<"$help" | tr ',' '\n' | tr -d ' ' | sort -u)
  [ -n "$options" ] || fail "no option found in zendrik-cli --help"
  local tags
  tags=$(grep -E '^       -' <<<"$text")  # the lines that name options, as man lays them out
  for option in $options; do
    grep -qE -- "(^|[ ,])$option([ ,=]|\$)" <<<"$tags" || fail "zendrik-cli(1) lacks the option $option"
  done
  statuses=$(sed -n '/^Exit status:/,/^$/p' <<<"$help" | grep -oE '(^|[:,] )[0-9]+ ' | grep -oE '[0-9]+' | sort -u)
  [ -n "$statuses" ] || fail "no exit status found in zendrik-cli --help"
  local section
  section=$(sed -n '/^EXIT STATUS/,/^[A-Z]/p' <<<"$text")
  for status in $statuses; do
    grep -qE "^       $status( |\$)" <<<"$section" || fail "zendrik-cli(1) lacks the exit status $status"
  done
}

# What the desktop reads: a valid menu entry, the icon as a PNG of each size its folder names,
# and valid software-centre metadata of this release that provides the entry.
check_desktop_files() {
  need desktop-file-validate
  need appstreamcli
  unpack
  local said
  said=$(desktop-file-validate "$unpacked/usr/share/applications/zendrik.desktop" 2>&1) ||
    fail "desktop-file-validate: $said"
  [ -z "$said" ] || fail "desktop-file-validate: $said"
  local icon header width height
  for icon in "$unpacked"/usr/share/icons/hicolor/*/apps/zendrik.png; do
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [ "${header:0:32}" = 89504e470d0a1a0a0000000d49484452 ] || fail "$icon is not a PNG"
    width=$((16#${header:32:8}))
    height=$((16#${header:40:8}))
    [[ "$icon" == */${width}x${height}/apps/* ]] || fail "$icon is ${width}x${height}"
  done
  local metainfo="$unpacked/usr/share/metainfo/com.quorval.Zendrik.metainfo.xml"
  said=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $said"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not $version"
  grep -q '<launchable type="desktop-id">zendrik.desktop</launchable>' "$metainfo" ||
    fail "the metadata does not provide zendrik.desktop"
}

"check_$check"
