#!/bin/bash
# The catalogues of the program's texts (po/), for translators and for the build.
#   po.sh template OUT      the template, extracted from the sources and the data files
#   po.sh update            a new po/ludrix-reversi.pot, merged into every po/LL.po
#   po.sh check             fails when the template is out of date with the sources, or a
#                           po file of po/LINGUAS has a message untranslated, fuzzy, missing
#                           or with placeholders other than its English
#   po.sh pseudo POT OUT    a pseudo-language catalogue from the template: every text
#                           bracketed, a third longer, with accented letters
set -euo pipefail
cd "$(dirname "$0")/.."
# The page's texts are found by po/its/how-to-play.{loc,its}.
export GETTEXTDATADIRS=$PWD/po LC_ALL=C.UTF-8

template() {
    # Every file that may hold a text; xgettext takes only what the keywords mark: ours in
    # the sources, the desktop entry's own keys in it.
    xgettext --from-code=UTF-8 --add-comments=Translators: --sort-by-file -k --qt \
        --keyword=Phrase --keyword=QPhrase --keyword=Sentence \
        --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords \
        --flag=Phrase:1:qt-format --flag=QPhrase:1:qt-format --flag=Sentence:1:qt-format \
        --package-name=ludrix-reversi --package-version="$(sed -n 's/^project(ludrix-reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
        --copyright-holder="Ludrix Reversi developers" --msgid-bugs-address="developers@ludrix-reversi.invalid" \
        -o "$1" app/main.cpp forms/*.h forms/*.cpp toolkit/*/*.cpp \
        data/org.ludrix.Reversi.desktop data/org.ludrix.Reversi.metainfo.xml data/how-to-play.html
}
languages() { sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n\n' | sed '/^$/d'; }
# The template without the date it was made and the lines its texts are on: a text that
# moves within its file needs no new template.
undated() { grep -v -e '^"POT-Creation-Date: ' -e '^#: ' "$1"; }

case $1 in
template) template "$2" ;;
update)
    template po/ludrix-reversi.pot
    for l in $(languages); do msgmerge --quiet --update --backup=none po/"$l".po po/ludrix-reversi.pot; done ;;
check)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    status=0
    template "$work/now.pot"
    if ! diff -u <(undated po/ludrix-reversi.pot) <(undated "$work/now.pot") >"$work/diff"; then
        echo "po/ludrix-reversi.pot is out of date with the sources (make update-po):"; cat "$work/diff"; status=1
    fi
    for l in $(languages); do
        if ! stats=$(msgfmt --check --statistics -o /dev/null po/"$l".po 2>&1); then
            echo "po/$l.po: $stats"; status=1
        elif [[ $stats == *fuzzy* || $stats == *untranslated* ]]; then
            echo "po/$l.po: $stats"; status=1
        fi
        msgcmp po/"$l".po po/ludrix-reversi.pot 2>"$work/cmp" || { echo "po/$l.po: $(cat "$work/cmp")"; status=1; }
    done
    exit $status ;;
pseudo)
    # The letters of the English accented, each line in brackets and lengthened by a third,
    # the placeholders as they are.
    msgen "$2" | msgfilter --keep-header -o "$3" sh -c \
        "awk 'NR > 1 { printf \"\\n\" } { n = int(length(\$0) / 3); pad = \"\"; while (n-- > 0) pad = pad \"~\"; printf \"[%s%s]\", \$0, pad }' |
         sed 'y/aeiouycnAEIOUYCN/áéíóúýçñÁÉÍÓÚÝÇÑ/'"
    sed -i -e '/^#, fuzzy$/d' -e 's/^"Language: .*\\n"$/"Language: qps\\n"/' \
        -e 's/^"PO-Revision-Date: .*\\n"$/"PO-Revision-Date: 2026-01-01 00:00+0000\\n"/' \
        -e 's/^"Last-Translator: .*\\n"$/"Last-Translator: the build\\n"/' \
        -e 's/^"Language-Team: .*\\n"$/"Language-Team: none\\n"/' "$3" ;;
*) echo "usage: $0 template OUT | update | check | pseudo POT OUT" >&2; exit 2 ;;
esac
