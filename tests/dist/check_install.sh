#!/usr/bin/env bash
# Installs a build into a temporary prefix and checks what a system would get:
# the programs run from there, the desktop entry, software-centre description
# and file type are valid and agree with each other, the icons and man pages
# are there. Then builds the Debian package and checks what it holds.
#
#   check_install.sh BUILD_DIR VERSION PROGRAM...
set -euo pipefail
build=$(realpath "$1")
version=$2
shift 2
programs=("$@")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
share=$prefix/share
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

echo "== programs"
# Everything in bin/ is a program we mean to install, and none of them looks
# for its libraries in the build folder.
[ "$(ls "$prefix/bin" | sort)" = "$(printf '%s\n' "${programs[@]}" | sort)" ] ||
    fail "bin/ holds: $(ls "$prefix/bin" | tr '\n' ' ')"
export QT_QPA_PLATFORM=offscreen HOME=$tmp/home XDG_RUNTIME_DIR=$tmp/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
for p in "${programs[@]}"; do
    ! readelf -d "$prefix/bin/$p" | grep -E 'R(UN)?PATH' || fail "$p keeps a library path"
    [ "$("$prefix/bin/$p" --version)" = "$p $version" ] || fail "$p --version"
    grep -q -- --version <<<"$("$prefix/bin/$p" --help)" || fail "$p --help does not list --version"
done

echo "== desktop entry, file type, description"
desktop=$share/applications/veriz.desktop
desktop-file-validate "$desktop"
grep -qx 'Exec=veriz %f' "$desktop" || fail "Exec of veriz.desktop"
type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
[ "$type" = text/x-zrvpatch-config ] || fail "MimeType of veriz.desktop: $type"
xmllint --noout "$share/mime/packages/veriz.xml"
update-mime-database "$share/mime" 2>/dev/null # it says the prefix is not searched
grep -qx "50:$type:zrvpatch.cfg" "$share/mime/globs2" || fail "no glob for zrvpatch.cfg"
grep -qx "$type text/plain" "$share/mime/subclasses" || fail "$type is no kind of text/plain"
update-desktop-database "$share/applications" 2>/dev/null # it says the prefix is not searched
grep -qx "$type=veriz.desktop;" "$share/applications/mimeinfo.cache" || fail "veriz.desktop does not open $type"
metainfo=$share/metainfo/example.brevik_solutions.veriz.metainfo.xml
appstreamcli validate --no-net "$metainfo"
grep -q '<launchable type="desktop-id">veriz.desktop</launchable>' "$metainfo" || fail "launchable"
grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the description"

echo "== icons"
[ "$(sed -n 's/^Icon=//p' "$desktop")" = veriz ] || fail "Icon of veriz.desktop"
xmllint --noout "$share/icons/hicolor/scalable/apps/veriz.svg"
png_size() { # the width and height in a PNG's header, after its signature
    [ -f "$1" ] || fail "no $1"
    [ "$(od -An -tx1 -N8 "$1" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$1 is no PNG"
    od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'
}
for size in 16 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/veriz.png
    [ "$(png_size "$icon")" = "${size}x$size" ] || fail "$icon is $(png_size "$icon")"
done

echo "== man pages"
for p in "${programs[@]}"; do
    page=$share/man/man1/$p.1.gz
    rendered=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$tmp/man-warnings")
    [ ! -s "$tmp/man-warnings" ] || fail "man $p: $(cat "$tmp/man-warnings")"
    grep -q -- '--version' <<<"$rendered" || fail "man $p lacks --version"
done

echo "== Debian package"
cpack --config "$build/CPackConfig.cmake" -B "$tmp/package" >/dev/null
deb=$tmp/package/veriz_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$tmp/package")"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6core6 libc6 qt6-qpa-plugins; do
    grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/contents"
expected=(/usr/share/applications/veriz.desktop /usr/share/mime/packages/veriz.xml
    /usr/share/metainfo/example.brevik_solutions.veriz.metainfo.xml
    /usr/share/icons/hicolor/scalable/apps/veriz.svg /usr/share/doc/veriz/copyright)
for size in 16 24 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x$size/apps/veriz.png")
done
for p in "${programs[@]}"; do
    expected+=("/usr/bin/$p" "/usr/share/man/man1/$p.1.gz")
done
for f in "${expected[@]}"; do
    grep -qx "$f" "$tmp/contents" || fail "the package lacks $f"
done
# Only the expected files; every other entry is a folder holding them.
if grep -v '/$' "$tmp/contents" | grep -vxF -f <(printf '%s\n' "${expected[@]}"); then
    fail "the package holds more than it should (above)"
fi
dpkg-deb -x "$deb" "$tmp/unpacked"
# The programs' data is compiled in: no path into the source or build folder
# is left for them to read from.
source=$(realpath "$(dirname "$0")/../..")
for p in "${programs[@]}"; do
    ! readelf -S "$tmp/unpacked/usr/bin/$p" | grep '\.debug_info' || fail "$p in the package is not stripped"
    ! strings "$tmp/unpacked/usr/bin/$p" | grep -F -e "$source" -e "$build" || fail "$p names $source or $build"
done
echo "Installed tree and $(basename "$deb") are complete."
