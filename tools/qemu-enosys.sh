#!/usr/bin/env bash
# Builds a qemu-arm that answers as the handheld's kernel, Linux 2.6.24 for ARM EABI: Debian's own qemu source,
# of the version of the installed qemu-user, with tools/qemu-enosys.patch. The calls 2.6.24's ARM table lacks
# (pselect6, ppoll, epoll_pwait and everything after fallocate, 352) and the futex operations and flags that
# came later (the bitset operations, FUTEX_CLOCK_REALTIME, the PI requeue operations) answer ENOSYS, prctl
# options and clocks it does not know EINVAL, as 2.6.24 answers them; uname says 2.6.24 unless -r or
# QEMU_UNAME names another; the kernel's user helpers end at version 3 (no 64-bit cmpxchg), and the ARM-private
# get_tls call answers ENOSYS. QEMU_ENOSYS (ARM call numbers, comma-separated) refuses further calls, and
# QEMU_REFUSED_LOG=FILE appends a line for each refusal. tests/kernel/HandheldKernel.sh shows what it answers;
# docs/handheld.md says where 2.6.24's table comes from.
#   tools/qemu-enosys.sh DIR         prints DIR/qemu-arm, built again only when the patch or qemu-user changed;
#                                    the build takes a minute or two with a few cores
# The source comes through an apt state of our own in DIR (the system's sources gain no deb-src line); the
# build needs meson, ninja-build and libglib2.0-dev, which it installs when missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(mkdir -p "$1" && cd "$1" && pwd)"
# Only the emulator's path goes to the standard output.
exec 3>&1 1>&2

# shellcheck source=scripts/lib.sh
source "$here/../scripts/lib.sh"
install_missing_packages meson ninja-build libglib2.0-dev pkg-config dpkg-dev qemu-user
version="$(dpkg-query -W -f='${source:Version}' qemu-user)"
stamp="$(cat "$here/qemu-enosys.patch" - <<<"$version" | sha256sum | cut -c1-16)"
if [ -x "$dir/qemu-arm" ] && [ "$(cat "$dir/qemu-arm.stamp" 2>/dev/null)" = "$stamp" ]; then
    echo "$dir/qemu-arm" >&3
    exit 0
fi
echo "Building the 2.6.24 qemu-arm in $dir"
rm -f "$dir/qemu-arm" "$dir/qemu-arm.stamp"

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
patch -s -d "$dir/source/qemu" -p1 <"$here/qemu-enosys.patch"
mkdir -p "$dir/source/qemu/build"
cd "$dir/source/qemu/build"
../configure --target-list=arm-linux-user --disable-system --disable-tools --disable-docs --disable-werror \
    --disable-capstone --disable-gnutls --disable-plugins >"$dir/configure.log"
ninja -j"$(nproc)" qemu-arm >"$dir/build.log"
cp qemu-arm "$dir/qemu-arm"
cd "$dir" && rm -rf "$dir/source" "$apt"
echo "$stamp" >"$dir/qemu-arm.stamp"
echo "$dir/qemu-arm" >&3
