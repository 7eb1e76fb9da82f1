#!/bin/sh
# package_test.sh ZIP PROGRAM ASSET_DIR NM OBJDUMP — a release zip unpacks into one folder quirp/
# holding exactly the program (stripped of symbols and debugging sections) and the game's assets,
# byte for byte as generated.
set -u
zip=$1; program=$2; assets=$3; nm=$4; objdump=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

unzip -Z1 "$zip" >"$work/names" || fail "cannot list $zip"
outside=$(grep -v '^quirp/' "$work/names" | head -3)
[ -z "$outside" ] || fail "entries outside quirp/: $outside"
nested=$(grep '^quirp/.*/.' "$work/names" | head -3)
[ -z "$nested" ] || fail "folders inside quirp/: $nested"

( cd "$assets" && ls ./*.png ./*.wav ./*.mp3 ./hc.txt 2>/dev/null ) | sed 's|^\./|quirp/|' >"$work/expected"
[ -s "$work/expected" ] || fail "no assets in $assets"
echo "quirp/$program" >>"$work/expected"
sort "$work/expected" >"$work/expected.sorted"
grep -v '/$' "$work/names" | sort >"$work/names.sorted"
changed=$(diff "$work/expected.sorted" "$work/names.sorted")
[ -z "$changed" ] || fail "the files under quirp/ differ from the program and assets (< expected, > zip):
$changed"

( cd "$work" && unzip -q "$zip" ) || fail "cannot unpack $zip"
for f in $(sed -n 's|^quirp/||p' "$work/expected.sorted"); do
  [ "$f" = "$program" ] && continue
  cmp -s "$assets/$f" "$work/quirp/$f" || fail "$f in the zip differs from the generated one"
done

packed=$work/quirp/$program
symbols=$("$nm" "$packed" 2>&1 | grep -v 'no symbols' | head -3)
[ -z "$symbols" ] || fail "$program keeps symbols: $symbols"
debug=$("$objdump" -h "$packed" | grep -o '\.debug[_a-z]*' | head -3)
[ -z "$debug" ] || fail "$program keeps debugging sections: $debug"
echo "ok: $(wc -l <"$work/expected.sorted") files under quirp/, $program stripped ($(wc -c <"$packed") bytes)"
