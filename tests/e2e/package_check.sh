#!/usr/bin/env bash
# Checks the two Debian packages as a packager would: their control fields, that the programs are
# hardened (fortified functions, stack protector, full RELRO with BIND_NOW) and carry no .comment
# section, that lintian --pedantic -I shows no tag at all, and that the programs the packages
# are made of hold none of the test controls (the functions of a *_testing.h header defined in
# its *_testing.cpp, which only test builds link).
# Usage: package_check.sh PACKAGE_DIR VERSION SOURCE_DIR PROGRAM...
set -euo pipefail

dir=$1
version=$2
source_dir=$3
shift 3
programs=("$@")
game_package="$dir/plonka_${version}_amd64.deb"
data_package="$dir/plonka-data_${version}_all.deb"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$game_package" ] || fail "no package $game_package"
[ -f "$data_package" ] || fail "no package $data_package"

# Control fields: the data package serves every architecture, the game depends on it.
field() {
    dpkg-deb -f "$1" "$2"
}
[ "$(field "$data_package" Architecture)" == "all" ] || fail "plonka-data is not Architecture: all"
[ "$(field "$game_package" Architecture)" == "amd64" ] || fail "plonka is not Architecture: amd64"
depends=$(field "$game_package" Depends)
for dependency in "plonka-data (= $version)" libsdl2-2.0-0 libx11-6 libc6 libstdc++6; do
    grep -qF "$dependency" <<<"$depends" || fail "plonka does not depend on $dependency: $depends"
done

# Where the files are: the data only in plonka-data, nothing architecture-dependent there.
game_files=$(dpkg-deb -c "$game_package" | awk '{print $6}')
data_files=$(dpkg-deb -c "$data_package" | awk '{print $6}')
grep -q '^\./usr/share/games/' <<<"$game_files" && fail "plonka holds game data"
grep -q '^\./usr/share/games/plonka/levels/01\.lvl$' <<<"$data_files" ||
    fail "plonka-data lacks the levels"
grep -Eq '^\./usr/(games|lib)/' <<<"$data_files" && fail "plonka-data holds programs"

# The programs as Debian builds them.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$game_package" "$work"
for program in plonka vidsetup plonka-solve plonka-generate; do
    file="$work/usr/games/$program"
    readelf -d "$file" | grep -Eq 'FLAGS.*BIND_NOW|FLAGS_1.*NOW' || fail "$program: no BIND_NOW"
    readelf -lW "$file" | grep -q GNU_RELRO || fail "$program: no RELRO"
    readelf -SW "$file" | grep -qF ' .comment ' && fail "$program: has a .comment section"
    symbols=$(readelf --dyn-syms -W "$file")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$program: no stack protector"
    grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "$program: no fortified function"
done

# The test controls: the functions each *_testing.h with a *_testing.cpp beside it declares. The
# packaged programs are stripped, so their unstripped builds are searched.
controls=()
while IFS= read -r -d '' header; do
    [ -f "${header%.h}.cpp" ] || continue
    while IFS= read -r name; do
        controls+=("$name")
    done < <(grep -oE '^[A-Za-z][][A-Za-z0-9_:<>, *&]* \*?[A-Z][A-Za-z0-9]*\(' "$header" |
        sed -E 's/.*[ *]([A-Z][A-Za-z0-9]*)\($/\1/')
done < <(find "$source_dir/kit" "$source_dir/platform" -name '*_testing.h' -print0)
[ ${#controls[@]} -gt 0 ] || fail "no test controls found in $source_dir"
pattern=$(IFS='|'; echo "${controls[*]}")
for program in "${programs[@]}"; do
    found=$(nm -C --defined-only "$program" | grep -wE "$pattern" || true)
    [ -z "$found" ] || fail "$(basename "$program") holds test controls:
$found"
done

# lintian, pedantic and informational tags included: none may show.
lintian --pedantic -I --tag-display-limit 0 "$game_package" "$data_package" >"$work/lintian" 2>&1 ||
    fail "lintian failed: $(cat "$work/lintian")"
tags=$(grep -E '^[EWIPX]: ' "$work/lintian" || true)
[ -z "$tags" ] || fail "lintian tags:
$tags"
echo "packages passed"
