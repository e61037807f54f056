# The installation and the Debian package, made from the build that is shipped
# (VOYALOG_PACKAGE_BUILD: Release, dynamic, hardened): cmake --install puts every
# file in place; lintian finds no error, no warning and no hardening fault in the
# .deb; its man pages are clean for mandoc. The .deb unpacked into a temporary root
# (dpkg-deb -x, no root needed) starts from a copy of its sample folder, and its
# voyalog converts the old-format sample voyage with the update of libexec/voyalog/
# and shows the fixes of a real gpsd.
source "$(dirname "$0")/lib.sh" "$@"
BUILD_DIR=${VOYALOG_PACKAGE_BUILD:?the package build folder}
PKG=$(mktemp -d /tmp/voyalog-pkg-XXXXXX)
GPSFAKE_PID=
# gpsfake ends its gpsd on SIGINT.
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null || true
      [ -z "$GPSFAKE_PID" ] || { kill -INT "$GPSFAKE_PID"; wait "$GPSFAKE_PID"; } 2>/dev/null || true
      rm -rf "$WORK" "$PKG"' EXIT
command -v lintian >/dev/null && command -v mandoc >/dev/null ||
  fail "lintian and mandoc are missing (scripts/install-deps)"

cmake --install "$BUILD_DIR" --prefix "$PKG/installed" >/dev/null
for f in bin/voyalog bin/voyroute libexec/voyalog/update share/doc/voyalog/readme.doc \
  share/doc/voyalog/copyright share/doc/voyalog/changelog.gz share/voyalog/sample/VOYALOG.PRM \
  share/voyalog/sample/C/OLDVOY.DAT share/man/man1/voyalog.1.gz share/man/man1/update.1.gz \
  share/man/man1/voyroute.1.gz; do
  [ -e "$PKG/installed/$f" ] || fail "cmake --install left out $f"
done
[ ! -e "$PKG/installed/bin/update" ] || fail "update is installed in bin/"

(cd "$PKG" && cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$PKG/deb" >/dev/null 2>&1)
deb=$(ls "$PKG"/deb/voyalog_*.deb)
# Errors, warnings and the hardening tags, which lintian gives at info level.
tags=$(lintian --info "$deb" 2>/dev/null | grep -E '^[EW]: |hardening' || true)
[ -z "$tags" ] || fail "lintian: $tags"
dpkg-deb -f "$deb" Depends | grep -q libtinfo6 || fail "the package does not depend on libtinfo"
# libgps is loaded on the GPS's own thread: recommended with gpsd, never linked.
dpkg-deb -f "$deb" Recommends | grep -q "libgps[0-9]*, gpsd" ||
  fail "the package does not recommend libgps and gpsd"
! dpkg-deb -f "$deb" Depends | grep -q libgps || fail "the package depends on libgps"
dpkg-deb -f "$deb" Description | grep -q voyroute || fail "the package's description leaves out voyroute"

dpkg-deb -x "$deb" "$PKG/root"
! readelf -d "$PKG/root/usr/bin/voyalog" | grep -q "NEEDED.*libgps" || fail "voyalog links libgps"
for page in voyalog update voyroute; do
  lint=$(mandoc -Tlint -Wstyle "$PKG/root/usr/share/man/man1/$page.1.gz" 2>&1 || true)
  [ -z "$lint" ] || fail "mandoc: $lint"
  MANWIDTH=80 man -l "$PKG/root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
    fail "man page $page(1) does not render"
done

cp -r "$PKG/root/usr/share/voyalog/sample/." "$WORK/"
BIN_DIR="$PKG/root/usr/bin"
start_program voyalog
wait_for "P - Program set-up"
send l
wait_for "FILE TO LOAD:"
answer OLDVOY "I will NOW run UPDATE.EXE on this OLDVOY file."
send x
wait_for "WAYPOINTS: HALIFAX TO BOSTON"
send m
wait_for "Q - Quit to MAIN MENU"
send q
wait_for "P - Program set-up"
quit_voyalog
! grep -q "\"\.\"" "$WORK/C/OLDVOY.DAT" || fail "OLDVOY.DAT was not converted"
end_program

# The packaged voyalog carries its C++ runtime; libgps brings the shared one along.
# It is loaded only once a gpsd takes connections: not while none runs, then with
# a real gpsd replaying a ship's log, whose fixes the track status shows.
command -v gpsfake >/dev/null || fail "gpsfake is missing (scripts/install-deps)"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
LAUNCH="VOYALOG_GPSD=127.0.0.1:$port" start_program voyalog
load_voyage ATLANTIC
send m
wait_for "T - Auto-track  OFF"
pane=$(tmux -L "$SOCKET" list-panes -t "$SESSION" -F '#{pane_pid}')
pid=$(pgrep -P "$pane" -x voyalog)
[ -n "$pid" ] || fail "no voyalog process"
libgps_loaded() { grep -q 'libgps\.so' "/proc/$pid/maps"; }
! libgps_loaded || fail "libgps is loaded while no gpsd runs"
gpsfake -q -c 0.2 -P "$port" "$SOURCE_DIR/tests/platform/fixtures/coastal_leg.nmea" >/dev/null 2>&1 &
GPSFAKE_PID=$!
wait_until libgps_loaded || fail "libgps is not loaded with gpsd running"
send t
wait_for "12-25.2 N   9-47.4 W"
on_screen "  GPS 1" || fail "the track status shows no GPS fix"
send q
wait_for "P - Program set-up"
quit_voyalog
end_program

BIN_DIR="$PKG/root/usr/libexec/voyalog"
start_program update
wait_for "FILE NAME TO LOAD & RESAVE (UPDATE):"
send Enter
wait_for "exit status 0"
