#!/usr/bin/env bash
# Runs the README's test command on another Debian release, as a fresh
# machine of that release would: in a debootstrap chroot under the build
# folder (made once, then reused), on a copy of this tree, as root.
#   tools/test_on.sh SUITE CHROOTS_DIR [COMMAND]
# SUITE is a Debian suite (bookworm, trixie, sid, ...); COMMAND is the
# dev.sh command to run there (test). The chroot has its own process and
# mount namespaces: the virtual screens, buses and input methods the tests
# start inside it end with it, and nothing stays mounted afterwards.
set -euo pipefail
suite=$1 chroots=$2 command=${3:-test}
here=$(cd "$(dirname "$0")/.." && pwd)

[ "$(id -u)" -eq 0 ] || { echo "test-on makes and enters a chroot, which needs root" >&2; exit 1; }
for tool in debootstrap unshare chroot tar; do
    command -v "$tool" >/dev/null || { echo "test-on needs $tool" >&2; exit 1; }
done

mkdir -p "$chroots"
root=$(realpath "$chroots")/$suite
if [ ! -e "$root/.ready" ]; then
    # An interrupted debootstrap leaves a tree it cannot resume: start again.
    rm -rf "$root"
    echo "Making a Debian $suite chroot in $root"
    debootstrap --variant=minbase "$suite" "$root" >"$root.debootstrap.log" 2>&1 ||
        { tail -n 20 "$root.debootstrap.log" >&2; echo "debootstrap $suite failed" >&2; exit 1; }
    # No service starts inside it when a package is installed.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod +x "$root/usr/sbin/policy-rc.d"
    # Unstable's Release file is valid for a week only; a mirror or snapshot
    # that has not followed it for longer still serves the suite it holds,
    # which is what the chroot was made from.
    echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99test-on"
    touch "$root/.ready"
fi
# The host's name resolution, for apt.
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# A fresh copy of the tree, without the host's builds.
rm -rf "$root/root/tracuu"
mkdir -p "$root/root/tracuu"
tar -C "$here" --exclude-vcs --exclude='./build*' --exclude=./.cache -cf - . | tar -C "$root/root/tracuu" -xf -

echo "Running ./dev.sh $command on Debian $suite ($(cat "$root/etc/debian_version"))"
rc=0
unshare --mount --pid --fork --propagation private /bin/sh -eu -c '
    root=$1 command=$2
    mount -t proc proc "$root/proc"
    mount -t sysfs sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmp "$root/dev/shm"
    mount -t tmpfs -o mode=1777 tmp "$root/tmp"
    mount -t tmpfs -o mode=755 run "$root/run"
    exec chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/sh -c "cd /root/tracuu && ./dev.sh $command"
' sh "$root" "$command" || rc=$?
if [ "$rc" -eq 0 ]; then
    echo "Debian $suite: ./dev.sh $command passed"
else
    echo "Debian $suite: ./dev.sh $command FAILED (exit code $rc)" >&2
fi
exit "$rc"
