#!/usr/bin/env bash
# Builds the Debian package with scripts/package into BUILD_DIR (kept between runs, so
# that a second run only rebuilds what changed), then: lintian reports no error and no
# warning; the program is in /usr/games with its manual page, copyright and changelog;
# the font is a link to fonts-comfortaa's file, which the package depends on; the
# program is linked with Debian's hardening; and, unpacked, it finds its assets and plays.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src="$1"
dir="$2"
for tool in lintian dpkg-buildflags dpkg-deb cpack readelf man; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
system_font=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
[ -f "$system_font" ] || { echo "skipped: fonts-comfortaa is not installed"; exit 77; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

mkdir -p "$dir"
if ! SKIP_SETUP=1 "$src/scripts/package" "$dir" >"$dir/package.log" 2>&1; then
  tail -40 "$dir/package.log"
  echo "FAIL: scripts/package failed"
  exit 1
fi
deb="$(ls "$dir"/citrus-storm_*.deb)"

# Lintian: no error, no warning (information lines are allowed).
lint="$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
if grep -qE '^[EW]: ' <<<"$lint"; then fail "lintian:"; grep -E '^[EW]: ' <<<"$lint"; fi

tmp="$(mktemp -d "${TMPDIR:-/tmp}/citrus-package.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
root="$tmp/root"

for f in usr/games/citrus-storm usr/share/man/man6/citrus-storm.6.gz \
         usr/share/doc/citrus-storm/copyright usr/share/doc/citrus-storm/changelog.gz \
         usr/share/games/citrus-storm/Game/GameScene/Level_2.tmx; do
  [ -e "$root/$f" ] || fail "the package has no /$f"
done
[ -e "$root/usr/bin/citrus-storm" ] && fail "the program is in /usr/bin, not /usr/games"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$root/usr/share/doc/citrus-storm/copyright" || fail "the copyright file is not machine-readable"
grep -q '^License: Expat' "$root/usr/share/doc/citrus-storm/copyright" || fail "no MIT (Expat) licence"

# The font: a relative link that lands on fonts-comfortaa's file once installed in /usr.
font=usr/share/games/citrus-storm/Game/Fornt/NUM.ttf
if [ -L "$root/$font" ]; then
  target="$(readlink "$root/$font")"
  resolved="$(realpath -m "/$(dirname "$font")/$target")"
  [ "$resolved" = "$system_font" ] || fail "the font links to $resolved, not $system_font"
  cmp -s "$src/res/Game/Fornt/NUM.ttf" "$system_font" || fail "res/$font is not the system's Comfortaa Bold"
else
  fail "/$font is not a link to the system's font"
fi
grep -qw fonts-comfortaa <<<"$(dpkg-deb -f "$deb" Depends)" || fail "the package does not depend on fonts-comfortaa"
maintainer="$(dpkg-deb -f "$deb" Maintainer)"
[[ "$maintainer" =~ \<[^@\>]+@[^\>]+\>$ ]] || fail "the maintainer has no address: $maintainer"

# Hardening from dpkg-buildflags: read-only relocations bound at start, the stack protector,
# fortified calls.
game="$root/usr/games/citrus-storm"
# (Read whole first: grep -q stopping early would break the pipe under pipefail.)
headers="$(readelf -lW "$game")"
dynamic="$(readelf -dW "$game")"
symbols="$(readelf --dyn-syms -W "$game")"
grep -q GNU_RELRO <<<"$headers" || fail "the program has no RELRO"
grep -q BIND_NOW <<<"$dynamic" || fail "the program is not bound at start (-z now)"
grep -q '__stack_chk_fail' <<<"$symbols" || fail "no stack protector"
grep -qE '__[a-z]+printf_chk' <<<"$symbols" || fail "no fortified calls"

# The manual page names every option the program's --help lists (but the usage line's
# "--name value").
manual="$(MANWIDTH=200 man -l "$root/usr/share/man/man6/citrus-storm.6.gz" 2>/dev/null)"
help="$("$game" --help)"
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | grep -vx -- --name | sort -u); do
  grep -qF -- "$option" <<<"$manual" || fail "the manual page does not list $option"
done
# ... and every function key its key list names.
for key in $(grep -oE '\bF[0-9]+\b' <<<"$help" | sort -u); do
  grep -qE "^ +$key\b" <<<"$manual" || fail "the manual page does not list the key $key"
done

# Played from the unpacked tree: the program in games/ finds its assets in
# share/games/citrus-storm. Its font link, relative, would land in the unpacked tree; it is
# pointed at the file it lands on once installed (checked above), fonts-comfortaa's.
ln -sf "$system_font" "$root/$font"
if ! HOME="$tmp" XDG_DATA_HOME="$tmp/data" "$game" --headless --level 2 --seconds 2 \
     --trace "$tmp/trace.jsonl" >"$tmp/out" 2>"$tmp/err"; then
  fail "the unpacked game did not run:"; cat "$tmp/err"
fi
grep -q '^error:' "$tmp/err" && { fail "the unpacked game logged errors:"; grep '^error:' "$tmp/err"; }
grep -q '"scene":"GameScene","level":2' "$tmp/trace.jsonl" || fail "the unpacked game did not reach level 2"

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(basename "$deb") is lintian-clean and plays from /usr/games"
