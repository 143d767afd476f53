#!/bin/bash
# Pictures of the window in each language, for translators: the start, a pass, each end of a
# game and the memo's menu, painted on Qt's offscreen platform by the translation test.
# A language that is not yet in po/LINGUAS is compiled for the pictures alone, as it stands.
#   po-pictures.sh BUILD OUT [LL...]      every po/LL.po and English when no LL is named
set -euo pipefail
build=$(cd "$1" && pwd) out=$2
shift 2
cd "$(dirname "$0")/.."
mkdir -p "$out"
out=$(cd "$out" && pwd)
languages=${*:-en $(ls po/*.po | sed 's|^po/\(.*\)\.po$|\1|')}
# An unshipped language's catalogue stays out of the build's own.
unstage() { [ -z "$staged" ] || { rm -f "$staged"; rmdir "${staged%/*}" "${staged%/*/*}" 2>/dev/null || true; }; }
shipped() { sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n\n' | grep -qx "$1"; }
for l in $languages; do
    staged=""
    if [ "$l" != en ] && ! shipped "$l"; then
        staged=$build/share/locale/$l/LC_MESSAGES/ludrix-reversi.mo
        mkdir -p "$(dirname "$staged")"
        msgfmt -o "$staged" po/"$l".po
    fi
    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 LANGUAGE="$l" LUDRIX_PICTURES="$out" \
        "$build"/tests/TranslationTest pictures picture_of_the_memos_menu >"$out/$l.log" 2>&1 ||
        { echo "$l: the pictures failed, see $out/$l.log"; unstage; exit 1; }
    unstage
    rm -f "$out/$l.log"
    echo "$l: $(cd "$out" && ls "$l"-*.png | tr '\n' ' ')"
done
