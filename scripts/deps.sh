#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmark need; apt runs only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins
  # The notification sound: Qt's player is built on GStreamer, which needs its core, base
  # and good plugins at run time (.wav parsing and the audio sink live in -good).
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgtest-dev libgmock-dev
  qt6-translations-l10n fonts-dejavu-core
  zlib1g-dev libbz2-dev liblzma-dev libcurl4-openssl-dev libsodium-dev
  # Many small files read at once.
  liburing-dev
  # The picture preview: libjpeg for JPEG, ImageMagick for the formats Qt has no reader for;
  # its metafile decoder lives in the -extra package.
  libjpeg-dev libmagick++-dev libmagickcore-6.q16-6-extra imagemagick
  xvfb xauth dbus-x11 dbus-daemon
  # The screen-reader tests read the real program on the accessibility bus through libatspi.
  at-spi2-core libatspi2.0-dev
  desktop-file-utils
  # The Debian package: CPack's generator runs dpkg-shlibdeps (dpkg-dev) on what file calls
  # programs; the package tests lint it, render its manual pages and validate its metadata.
  dpkg-dev file lintian man-db appstream
  # The MIME types the shell commands judge files by.
  shared-mime-info
  # "Map network drive" mounts through gio, whose GVfs backends speak smb, sftp, ftp and dav.
  libglib2.0-bin gvfs-backends
  # Sharing storage and hard links are tested on XFS and btrfs images the tests make and mount.
  xfsprogs btrfs-progs
  # Tests compile a locale with a decimal comma from its sources (localedef).
  locales
)

missing=()
for p in "${packages[@]}" "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
