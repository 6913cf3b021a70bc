#!/usr/bin/env bash
# Does the Debian package install and run on a fresh Debian 12? Builds a minimal bookworm root with
# debootstrap, installs the package into it with apt (which must find every dependency), starts the
# installed program there as an ordinary user on an X server of the host, checks its data lands in the
# per-user folder and the desktop entry resolves, and removes the package again. Run as root; needs
# Debian's archive and about 1 GB of disk. Takes a few minutes; not part of the test suite.
#   packaging/check-fresh-debian.sh build/release/tavrin_2.43_amd64.deb [WORK_DIR]
set -euo pipefail
deb=$(realpath "${1:?usage: check-fresh-debian.sh PACKAGE.deb [WORK_DIR]}")
work=${2:-/var/tmp/tavrin-fresh-debian}
root=$work/root
mounts=()
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"; done
}
trap cleanup EXIT
step() { echo "== $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }

command -v debootstrap >/dev/null && command -v Xvfb >/dev/null && command -v desktop-file-validate >/dev/null ||
  { apt-get update -q && apt-get install -y -q debootstrap xvfb desktop-file-utils imagemagick; }

step "a fresh bookworm root in $root"
findmnt -rn -o TARGET | grep -q "^$root/" && fail "something is still mounted below $root"
rm -rf --one-file-system "$root"
mkdir -p "$work"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1 ||
  fail "debootstrap, see $work/debootstrap.log"
cat >"$root/etc/apt/sources.list" <<'EOF'
deb http://deb.debian.org/debian bookworm main
deb http://deb.debian.org/debian bookworm-updates main
deb http://deb.debian.org/debian-security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
for target in proc sys dev dev/pts; do
  case $target in
    proc) mount -t proc proc "$root/proc" ;;
    sys) mount -t sysfs sysfs "$root/sys" ;;
    *) mount --bind "/$target" "$root/$target" ;;
  esac
  mounts+=("$root/$target")
done

step "apt-get install ./$(basename "$deb")"
cp "$deb" "$root/tmp/"
chroot "$root" apt-get update -q >"$work/apt.log" 2>&1
chroot "$root" sh -c "cd /tmp && DEBIAN_FRONTEND=noninteractive apt-get install -y ./$(basename "$deb")" \
  >>"$work/apt.log" 2>&1 || fail "apt-get install, see $work/apt.log"
grep -E 'newly installed|^Need to get|^After this operation' "$work/apt.log"

step "the installed program, started as an ordinary user on a host X server"
chroot "$root" useradd -m tester
display=171
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
mkdir -p "$work/screen"
Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp -fbdir "$work/screen" >/dev/null 2>&1 &
xvfb_pid=$!
sleep 2
set +e
chroot "$root" setpriv --reuid=tester --regid=tester --init-groups env -i HOME=/home/tester \
  PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY=":$display" TAVRIN_QUOTE_URL=http://127.0.0.1:9 \
  TAVRIN_EXIT_AFTER_MS=5000 timeout 30 Tavrin 2>"$work/stderr.log" &
program=$!
sleep 4
convert "xwd:$work/screen/Xvfb_screen0" "$work/screen.png" 2>/dev/null
wait "$program"
exit_code=$?
set -e
echo "exit code $exit_code; stderr:"
sed 's/^/  | /' "$work/stderr.log"
[ "$exit_code" -eq 0 ] || fail "the program ended with $exit_code"
for file in Database.db log; do
  [ -e "$root/home/tester/.local/share/Tavrin/$file" ] || fail "no $file in the per-user data folder"
done
echo "data in ~/.local/share/Tavrin: $(ls "$root/home/tester/.local/share/Tavrin" | tr '\n' ' ')"
echo "screenshot: $work/screen.png"

step "the desktop menu entry"
entry=$root/usr/share/applications/tavrin.desktop
desktop-file-validate "$entry"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
chroot "$root" sh -c "command -v $exec_name" || fail "Exec=$exec_name is not on the PATH"
ls "$root"/usr/share/icons/hicolor/*/apps/"$icon_name".png >/dev/null || fail "no icon $icon_name"

step "apt-get remove tavrin"
chroot "$root" apt-get remove -y -q tavrin >>"$work/apt.log" 2>&1 || fail "apt-get remove, see $work/apt.log"
[ ! -e "$root/usr/lib/tavrin" ] || fail "files left in /usr/lib/tavrin"
echo "all checks passed"
