#!/usr/bin/env bash
# The game as it is installed: `cmake --install` into a fresh prefix, or the Debian package that
# `cpack -G DEB` makes, unpacked. The program, its resources, the desktop entry, icons, metainfo and
# manual page lie where desktops look for them, each valid; and the program run from there finds its
# resources by itself (no SHAPES_RESOURCES, nothing beside it) and plays.
#
#   installed-game.sh install|package CMAKE BUILD_DIR CONFIG APP_ID ICON_SIZES
#
# ICON_SIZES: the hicolor sizes in pixels, separated by commas.
set -euo pipefail
how=$1 cmake=$2 build=$3 config=$4 app_id=$5 icon_sizes=$6
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

case $how in
    install)
        prefix=$work/prefix
        "$cmake" --install "$build" --prefix "$prefix" --config "$config" > "$work/install.log" ;;
    package)
        cpack=$(dirname "$cmake")/cpack
        "$cpack" -G DEB -C "$config" --config "$build/CPackConfig.cmake" -B "$work/package" \
            > "$work/package.log" || { cat "$work/package.log" >&2; exit 1; }
        deb=$(echo "$work"/package/*.deb)
        dpkg-deb -x "$deb" "$work/root"
        prefix=$work/root/usr
        depends=$(dpkg-deb -f "$deb" Depends)
        for library in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libvorbisfile3 fonts-sil-andika; do
            grep -q "\b$library\b" <<< "$depends" || fail "the package does not depend on $library: $depends"
        done ;;
    *)
        echo "usage: installed-game.sh install|package CMAKE BUILD_DIR CONFIG APP_ID ICON_SIZES" >&2
        exit 2 ;;
esac

game=$prefix/bin/shapes-game
data=$prefix/share
for f in "$game" "$data/shapes-game/Resources/Shapes.json" "$data/applications/$app_id.desktop" \
         "$data/metainfo/$app_id.metainfo.xml" "$data/man/man6/shapes-game.6.gz"; do
    [ -e "$f" ] || fail "not installed: ${f#"$work"/}"
done
IFS=, read -r -a sizes <<< "$icon_sizes"
for s in "${sizes[@]}"; do
    [ -s "$data/icons/hicolor/${s}x${s}/apps/$app_id.png" ] || fail "no ${s}x${s} icon"
done
[ "$failures" -eq 0 ] || exit 1

desktop-file-validate "$data/applications/$app_id.desktop" || fail "desktop entry"
grep -qx "Icon=$app_id" "$data/applications/$app_id.desktop" || fail "the desktop entry names another icon"
appstreamcli validate --no-net "$data/metainfo/$app_id.metainfo.xml" || fail "metainfo"

# The newest release of the metainfo and the manual page's header are the program's version.
version=$("$game" --version | awk '{print $2}')
newest=$(grep -o '<release version="[^"]*"' "$data/metainfo/$app_id.metainfo.xml" | head -n 1 | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "metainfo's newest release is '$newest', the program is $version"
manual=$(zcat "$data/man/man6/shapes-game.6.gz" | sed 's/\\-/-/g')
grep -q "^\.TH SHAPES-GAME 6 .*\"shapes-game $version\"" <<< "$manual" || fail "manual page version"
# Every option of --help is in the manual page.
for option in $("$game" --help | grep -o '^  --[a-z-]*'); do
    grep -q -- "^\.B.* $option\b\|^\.B.* $option\$" <<< "$manual" || fail "the manual page does not describe $option"
done

# Started from elsewhere, without any hint where its resources are.
cd "$work"
env -u SHAPES_RESOURCES -u SHAPES_PREFS XDG_DATA_HOME="$work/data-home" \
    "$game" --headless --seed 1 --script "$here/installed-game.script" --trace "$work/trace.jsonl" \
    > "$work/answers.jsonl" || fail "the installed game exited with status $?"
grep -v '"ok":true' "$work/answers.jsonl" && fail "a driver command failed"
grep '"ev":"log","level":"\(warning\|error\)"' "$work/trace.jsonl" && fail "the run logged problems"
grep -q '"ev":"sound","kind":"started","name":"BackgroundMusic"' "$work/trace.jsonl" || fail "no music"
grep -q '"ev":"navigate",.*"to":"SelectGame"' "$work/trace.jsonl" || fail "the play button led nowhere"
[ "$(head -c 8 "$work/selection.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "no screenshot"
[ -s "$work/data-home/shapes-game/prefs" ] || fail "no preference file in the data folder"

if [ "$failures" -gt 0 ]; then
    echo "--- trace" >&2
    cat "$work/trace.jsonl" >&2
    exit 1
fi
echo "installed game ($how): all checks passed"
