#!/bin/bash
# What an install and the Debian package put on a machine, and what the desktop's own tools
# say of it.
#   CheckInstall.sh BUILD_DIR
set -u
build=$1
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
share/ludrix-reversi/LICENSE"
# Exactly those: nothing else, such as a file under share/doc, that the program could need.
only() { diff <(sort <<<"$files") <(sort) >"$work/extra" || fail "$1 holds other files: $(cat "$work/extra")"; }

# The credit line's page: well-formed, for light and dark browsers, and whole by itself: no
# resource from elsewhere, every link to a place in it or to a file beside it.
check_page() {
    local page=$1/how-to-play.html link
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
check_page "$work/stage/opt/ludrix/share/ludrix-reversi"
desktop-file-validate "$work/stage/opt/ludrix/share/applications/org.ludrix.Reversi.desktop" || fail "desktop entry"
# Pedantic hints may stay (the id has capitals, as the desktop id does); no error, no warning.
appstreamcli validate --pedantic --no-net "$work/stage/opt/ludrix/share/metainfo/org.ludrix.Reversi.metainfo.xml" \
    >"$work/as.log" 2>&1 || fail "metainfo: $(cat "$work/as.log")"
grep -q '^[EW]:' "$work/as.log" && fail "metainfo: $(cat "$work/as.log")"
echo "install: every file in place and no other, desktop entry, metainfo and page valid"

# The package, with its dependencies found by the packaging tools.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || fail "cpack: $(tail -20 "$work/cpack.log")"
deb=$(ls "$work"/package/*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no .deb was made"
contents=$(dpkg-deb -c "$deb")
for f in $files; do grep -q "\./usr/$f\$" <<<"$contents" || fail "the package has no /usr/$f"; done
only "the package" < <(grep '^-' <<<"$contents" | sed 's|.* \./usr/||')
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 fonts-liberation; do
    grep -q "$lib" <<<"$depends" || fail "the package does not depend on $lib: $depends"
done
dpkg -x "$deb" "$work/root" && [ -x "$work/root/usr/bin/ludrix-reversi" ] || fail "the package does not unpack"
check_page "$work/root/usr/share/ludrix-reversi"
echo "package $(basename "$deb"): every file in it; depends on $depends"
