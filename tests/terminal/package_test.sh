# The installation and the Debian package: cmake --install puts voyalog, update,
# the guide, the sample folder and the man pages in place; the .deb unpacked into
# a temporary root (dpkg-deb -x, no root needed) starts from a fresh working folder
# that holds only the sample VOYALOG.PRM, and its update runs beside it.
source "$(dirname "$0")/lib.sh" "$@"
BUILD_DIR=$(dirname "$BIN_DIR")
PKG=$(mktemp -d /tmp/voyalog-pkg-XXXXXX)
trap 'tmux -L "$SOCKET" kill-server 2>/dev/null || true; rm -rf "$WORK" "$PKG"' EXIT

cmake --install "$BUILD_DIR" --prefix "$PKG/installed" >/dev/null
for f in bin/voyalog bin/update bin/voyroute share/doc/voyalog/readme.doc share/voyalog/sample/VOYALOG.PRM \
  share/voyalog/sample/C/ATLANTIC.DAT share/man/man1/voyalog.1.gz share/man/man1/update.1.gz \
  share/man/man1/voyroute.1.gz; do
  [ -e "$PKG/installed/$f" ] || fail "cmake --install left out $f"
done

(cd "$PKG" && cpack --config "$BUILD_DIR/CPackConfig.cmake" -B "$PKG/deb" >/dev/null)
deb=$(ls "$PKG"/deb/voyalog_*.deb)
dpkg-deb -x "$deb" "$PKG/root"
# A shared build depends on ncursesw; a static one (VOYALOG_STATIC) on nothing.
if ldd "$PKG/root/usr/bin/voyalog" >/dev/null 2>&1; then
  dpkg-deb -f "$deb" Depends | grep -q libncursesw6 || fail "the package does not depend on ncursesw"
fi
for page in voyalog update voyroute; do
  MANWIDTH=80 man -l "$PKG/root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
    fail "man page $page(1) does not render"
done

cp "$PKG/root/usr/share/voyalog/sample/VOYALOG.PRM" "$WORK/"
BIN_DIR="$PKG/root/usr/bin"
start_program voyalog
wait_for "Q - Quit - DOS PROMPT"
send q
wait_for "QUIT TO DOS (Y/N) ?"
send y Enter
wait_for "exit status 0"
SESSION=u start_program update
SESSION=u wait_for "No .DAT files found on drive C:"
SESSION=u send Enter
SESSION=u wait_for "exit status 0"
