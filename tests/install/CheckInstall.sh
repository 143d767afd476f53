#!/bin/bash
# What an install and the Debian package put on a machine, and what the desktop's and
# Debian's own tools say of them. The package is the one that make package builds, twice.
#   CheckInstall.sh BUILD_DIR SOURCE_DIR
set -u
build=$1 source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

files="bin/ludrix-reversi
share/applications/org.ludrix.Reversi.desktop
share/metainfo/org.ludrix.Reversi.metainfo.xml
share/icons/hicolor/scalable/apps/org.ludrix.Reversi.svg
share/icons/hicolor/16x16/apps/org.ludrix.Reversi.png
share/icons/hicolor/32x32/apps/org.ludrix.Reversi.png
share/icons/hicolor/48x48/apps/org.ludrix.Reversi.png
share/icons/hicolor/64x64/apps/org.ludrix.Reversi.png
share/icons/hicolor/128x128/apps/org.ludrix.Reversi.png
share/icons/hicolor/256x256/apps/org.ludrix.Reversi.png
share/ludrix-reversi/how-to-play.html
share/ludrix-reversi/LICENSE
share/man/man6/ludrix-reversi.6.gz"
# Each language's catalogue and page.
languages=$(sed 's/#.*//' "$source/po/LINGUAS")
for l in $languages; do
    files+="
share/locale/$l/LC_MESSAGES/ludrix-reversi.mo
share/ludrix-reversi/how-to-play.$l.html"
done
# Exactly those: nothing else, such as a file under share/doc, that the program could need.
only() { diff <(sort <<<"$files") <(sort) >"$work/extra" || fail "$1 holds other files: $(cat "$work/extra")"; }

# The credit line's page: well-formed, for light and dark browsers, and whole by itself: no
# resource from elsewhere, every link to a place in it or to a file beside it.
check_page() {
    local page=$1/${2:-how-to-play.html} link
    xmllint --noout "$page" 2>"$work/page.log" || fail "the page is not well-formed: $(cat "$work/page.log")"
    grep -q 'color-scheme: light dark' "$page" || fail "the page does not say it suits light and dark"
    grep -Eiq '<(link|script|img|iframe|object|embed)\b|src=|url\(|@import' "$page" && fail "the page loads from elsewhere"
    for link in $(grep -o 'href="[^"]*"' "$page" | sed 's/^href="//; s/"$//'); do
        [[ $link == \#* ]] && { grep -q "id=\"${link#\#}\"" "$page" || fail "the page has no $link"; continue; }
        [[ $link != */* && -f $1/$link ]] || fail "the page links to $link, which is not beside it"
    done
}

# An install under a prefix of our choosing, into a staging folder.
DESTDIR="$work/stage" cmake --install "$build" --prefix /opt/ludrix >/dev/null || fail "cmake --install failed"
for f in $files; do [ -f "$work/stage/opt/ludrix/$f" ] || fail "the install has no /opt/ludrix/$f"; done
only "the install" < <(cd "$work/stage/opt/ludrix" && find . -type f | sed 's|^\./||')
[ -x "$work/stage/opt/ludrix/bin/ludrix-reversi" ] || fail "the installed program is not executable"
check_pages() {
    check_page "$1"
    for l in $languages; do
        check_page "$1" "how-to-play.$l.html"
        grep -q "<html lang=\"${l/_/-}\">" "$1/how-to-play.$l.html" || fail "how-to-play.$l.html does not say its language"
    done
}
check_pages "$work/stage/opt/ludrix/share/ludrix-reversi"
desktop="$work/stage/opt/ludrix/share/applications/org.ludrix.Reversi.desktop"
desktop-file-validate "$desktop" || fail "desktop entry"
for l in $languages; do
    for key in Name GenericName Comment Keywords; do
        grep -q "^$key\[$l\]=" "$desktop" || fail "the desktop entry has no $key[$l]"
    done
done
# Pedantic hints may stay (the id has capitals, as the desktop id does); no error, no warning.
appstreamcli validate --pedantic --no-net "$work/stage/opt/ludrix/share/metainfo/org.ludrix.Reversi.metainfo.xml" \
    >"$work/as.log" 2>&1 || fail "metainfo: $(cat "$work/as.log")"
grep -q '^[EW]:' "$work/as.log" && fail "metainfo: $(cat "$work/as.log")"
for l in $languages; do
    grep -q "xml:lang=\"$l\"" "$work/stage/opt/ludrix/share/metainfo/org.ludrix.Reversi.metainfo.xml" ||
        fail "the metainfo has nothing in $l"
done
echo "install: every file in place and no other, desktop entry, metainfo and pages valid, in English and" $languages

# The package as make package builds it, with its dependencies found by the packaging tools;
# the program in games/, as Debian places games, and the files every package carries. Built
# from scratch: a package folder left by older sources may hold what they built.
rm -rf "$build/package"
make -C "$source" package PACKAGE_DIR="$build/package" >"$work/package.log" 2>&1 ||
    fail "make package: $(tail -20 "$work/package.log")"
deb=$(ls "$build"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb was made"
files="${files/bin\/ludrix-reversi/games/ludrix-reversi}
share/doc/ludrix-reversi/changelog.gz
share/doc/ludrix-reversi/copyright"
contents=$(dpkg-deb -c "$deb")
for f in $files; do grep -q "\./usr/$f\$" <<<"$contents" || fail "the package has no /usr/$f"; done
only "the package" < <(grep '^-' <<<"$contents" | sed 's|.* \./usr/||')
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation qt6-translations-l10n; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
dpkg -x "$deb" "$work/root" && [ -x "$work/root/usr/games/ludrix-reversi" ] || fail "the package does not unpack"
readelf -d "$work/root/usr/games/ludrix-reversi" | grep -q BIND_NOW || fail "the program is not linked with -z now"
file "$work/root/usr/games/ludrix-reversi" | grep -q ', stripped' || fail "the program is not stripped"
check_pages "$work/root/usr/share/ludrix-reversi"
echo "package $(basename "$deb"): every file in it; depends on $depends"
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
grep -q '^[EW]:' "$work/lintian.log" && fail "lintian: $(cat "$work/lintian.log")"
echo "lintian: no error, no warning"

# A second make package from the same sources, from scratch in a build folder outside the
# checkout, makes the same bytes.
make -C "$source" package PACKAGE_DIR="$work/elsewhere" >"$work/package.log" 2>&1 ||
    fail "the second make package: $(tail -20 "$work/package.log")"
second=$(ls "$work"/elsewhere/*.deb 2>/dev/null | head -n 1)
[ -n "$second" ] || fail "the second make package made no .deb"
cmp "$deb" "$second" || fail "make package in $build/package and in $work/elsewhere made different packages"
echo "package: two runs from the same sources, in two build folders, the same bytes"
