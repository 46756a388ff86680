#!/usr/bin/env bash
# Builds a qemu-arm that answers ENOSYS for the guest system calls listed in QEMU_ENOSYS (their ARM numbers,
# comma-separated), as an older kernel lacking them would: Debian's own qemu source, of the version of the
# installed qemu-user, with tools/qemu-enosys.patch. tools/handheld-syscalls.sh uses it (QEMU=DIR/qemu-arm).
#   tools/qemu-enosys.sh DIR         prints DIR/qemu-arm; the build takes some minutes
# The source comes through an apt state of our own in DIR (the system's sources gain no deb-src line); the
# build needs meson, ninja-build and libglib2.0-dev, which it installs when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
[ -x "$dir/qemu-arm" ] && { echo "$dir/qemu-arm"; exit 0; }

# shellcheck source=scripts/lib.sh
source "$here/../scripts/lib.sh"
install_missing_packages meson ninja-build libglib2.0-dev pkg-config dpkg-dev qemu-user
version="$(dpkg-query -W -f='${source:Version}' qemu-user)"

apt="$dir/apt"
mkdir -p "$apt/lists/partial" "$dir/source"
for suite in bookworm bookworm-updates; do
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main"
done >"$apt/sources.list"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security" \
    "bookworm-security main" >>"$apt/sources.list"
cat >"$apt/apt.conf" <<CONF
Dir::Etc::SourceList "$apt/sources.list";
Dir::Etc::SourceParts "/nonexistent";
Dir::State::Lists "$apt/lists";
Dir::Cache "$apt";
Dir::Cache::pkgcache "";
Dir::Cache::srcpkgcache "";
Debug::NoLocking "true";
Acquire::Languages "none";
CONF
export APT_CONFIG="$apt/apt.conf"
apt-get update -qq
(cd "$dir/source" && apt-get source -qq --download-only "qemu=$version")
rm -rf "$dir/source/qemu"
dpkg-source -x "$dir/source"/qemu_*.dsc "$dir/source/qemu" >/dev/null
patch -d "$dir/source/qemu" -p1 <"$here/qemu-enosys.patch"
mkdir -p "$dir/source/qemu/build"
cd "$dir/source/qemu/build"
../configure --target-list=arm-linux-user --disable-system --disable-tools --disable-docs --disable-werror \
    --disable-capstone --disable-gnutls --disable-plugins >"$dir/configure.log"
ninja -j"$(nproc)" qemu-arm >"$dir/build.log"
cp qemu-arm "$dir/qemu-arm"
echo "$dir/qemu-arm"
