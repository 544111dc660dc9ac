#!/usr/bin/env bash
# Installs what building and testing need on a Debian 12 machine; quiet when all is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-tools libgcrypt-mingw-w64-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  googletest libgtest-dev libgmock-dev libbenchmark-dev libgcrypt20-dev nettle-dev
  wine wine32:i386 wine64 fonts-wine xvfb xauth x11-utils openbox imagemagick
  python3 util-linux expect locales clang-format strace
)

missing=()
have_i386=$(dpkg --print-foreign-architectures | grep -c '^i386$' || true)
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ "$have_i386" = 0 ] || [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "setup: missing packages (${missing[*]}); run 'make setup' as root" >&2
    exit 1
  fi
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  [ "$have_i386" = 0 ] && dpkg --add-architecture i386
  # Several checkouts on one machine may set up at once: wait for the package lock, do not fail on it.
  apt-get -o DPkg::Lock::Timeout=600 update -qq
  apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the locale: en_US gives Windows-1252, as the tests expect.
if ! locale -a 2>/dev/null | grep -qi '^en_US\.utf-\?8$'; then
  if [ "$(id -u)" != 0 ]; then
    echo "setup: the en_US.UTF-8 locale is missing; run 'make setup' as root" >&2
    exit 1
  fi
  sed -i 's/^# *\(en_US.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
