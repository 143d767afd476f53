#!/bin/bash
# The catalogues of the program's texts (po/), for translators and for the build.
#   po.sh template OUT      the template, extracted from the sources and the data files
#   po.sh update            a new po/ludrix-reversi.pot, merged into every po/LL.po
#   po.sh check             fails when the template is out of date with the sources, a source
#                           that marks sentences is not in po/POTFILES.in, or a po file of
#                           po/LINGUAS has a message untranslated, fuzzy, missing, with
#                           placeholders other than its English, a plural form empty, or a
#                           page's message without the marks (<kbd>, <a href=...>) of its English
#   po.sh pseudo POT OUT    a pseudo-language catalogue from the template: every text
#                           bracketed, a third longer, with accented letters
#   po.sh pseudo-rtl POT OUT  a right-to-left one: every text bracketed, in Hebrew letters
set -euo pipefail
cd "$(dirname "$0")/.."
# The page's texts are found by po/its/how-to-play.{loc,its}.
export GETTEXTDATADIRS=$PWD/po LC_ALL=C.UTF-8

# The sources whose sentences are marked, and the marks (toolkit/library/Language.h).
marks='\b(Sentence|SentenceIn|Plural|PluralIn)\("'
listed() { sed -e 's/#.*//' -e '/^[[:space:]]*$/d' po/POTFILES.in; }

template() {
    # The files of po/POTFILES.in; xgettext takes only what the marks mark: ours in the
    # sources (a context first in SentenceIn and PluralIn), the desktop entry's own keys in it.
    xgettext --from-code=UTF-8 --add-comments=Translators: --sort-by-file -k --qt \
        --keyword=Sentence:1 --keyword=SentenceIn:1c,2 --keyword=Plural:1,2 --keyword=PluralIn:1c,2,3 \
        --flag=Sentence:1:qt-format --flag=SentenceIn:2:qt-format --flag=Plural:1:qt-format \
        --flag=Plural:2:qt-format --flag=PluralIn:2:qt-format --flag=PluralIn:3:qt-format \
        --keyword=Name --keyword=GenericName --keyword=Comment --keyword=Keywords \
        --package-name=ludrix-reversi --package-version="$(sed -n 's/^project(ludrix-reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" \
        --copyright-holder="Ludrix Reversi developers" --msgid-bugs-address="developers@ludrix-reversi.invalid" \
        --files-from=<(listed) -o "$1"
    # The template's own header in place of xgettext's blanks: what it is, whose, under which
    # licence, and how a translator fills in the header of a new language.
    local year
    year=$(sed -n 's/^Copyright (c) \([0-9]*\) .*/\1/p' LICENSE)
    sed -i -e '1,/^msgid/{
/^# SOME DESCRIPTIVE TITLE\.$/c\
# The texts of Ludrix Reversi, for translators: its window, what it prints and tells a\
# screen reader, its desktop entry, its metainfo and its page (po/TRANSLATING.md).
s/^# Copyright (C) YEAR /# Copyright (C) '"$year"' /
/^# This file is distributed/c\
# This file is distributed under the MIT licence, as Ludrix Reversi is (LICENSE).
/^# FIRST AUTHOR/c\
# A new language starts as msginit makes it from this template. Its translators go here,\
# one a line as "Name <address>, YEAR."; in the header below, Last-Translator is whoever\
# translated last, and Language-Team the language'"'"'s name in English ("German", "Brazilian\
# Portuguese") with the address of whoever keeps it: the developers'"'"' own\
# (developers@ludrix-reversi.invalid) for a language without a team of its own.
}' -e 's/^"Language-Team: LANGUAGE <LL@li.org>\\n"$/"Language-Team: LANGUAGE\\n"/' "$1"
}
languages() { sed 's/#.*//' po/LINGUAS | tr -s ' \t' '\n\n' | sed '/^$/d'; }
# The template without the date it was made and the lines its texts are on: a text that
# moves within its file needs no new template.
undated() { grep -v -e '^"POT-Creation-Date: ' -e '^#: ' "$1"; }

# A pseudo catalogue's header: its language, made by the build, in English's plural forms.
pseudo_header() {
    sed -i -e '/^#, fuzzy$/d' -e 's/^"Language: .*\\n"$/"Language: '"$1"'\\n"/' \
        -e 's/^"PO-Revision-Date: .*\\n"$/"PO-Revision-Date: 2026-01-01 00:00+0000\\n"/' \
        -e 's/^"Last-Translator: .*\\n"$/"Last-Translator: the build\\n"/' \
        -e 's/^"Language-Team: .*\\n"$/"Language-Team: none\\n"/' \
        -e 's/^"Plural-Forms: .*\\n"$/"Plural-Forms: nplurals=2; plural=(n != 1);\\n"/' "$2"
}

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
    # Every source that marks a sentence is read by the template.
    for f in $(grep -rlE "$marks" --include='*.cpp' --include='*.h' app forms toolkit po | grep -vx toolkit/library/Language.h); do
        listed | grep -qx "$f" || { echo "$f marks sentences but is not in po/POTFILES.in"; status=1; }
    done
    for l in $(languages); do
        if ! stats=$(msgfmt --check --statistics -o /dev/null po/"$l".po 2>&1); then
            echo "po/$l.po: $stats"; status=1
        elif [[ $stats == *fuzzy* || $stats == *untranslated* ]]; then
            echo "po/$l.po: $stats"; status=1
        fi
        msgcmp po/"$l".po po/ludrix-reversi.pot 2>"$work/cmp" || { echo "po/$l.po: $(cat "$work/cmp")"; status=1; }
        # Each form of a plural message written (msgfmt counts the forms, not what is in them),
        # and the page's messages with the marks of their English: the same tags, the same
        # attributes, in any order.
        msgexec -i po/"$l".po sh -c 'said=$(cat); [ -n "$MSGEXEC_MSGID_PLURAL" ] && [ -z "$said" ] &&
            echo "po/'"$l"'.po: form $MSGEXEC_PLURAL_FORM of \"$MSGEXEC_MSGID\" is empty"; exit 0' >"$work/marks"
        msggrep -N data/how-to-play.html po/"$l".po | msgexec sh -c 'said=$(cat); [ -z "$MSGEXEC_MSGID" ] ||
            [ "$(printf %s "$MSGEXEC_MSGID" | grep -o "<[^>]*>" | sort)" = "$(printf %s "$said" | grep -o "<[^>]*>" | sort)" ] ||
                echo "po/'"$l"'.po: the marks of \"$MSGEXEC_MSGID\" are not those of its translation"; exit 0' >>"$work/marks"
        [ -s "$work/marks" ] && { cat "$work/marks"; status=1; }
    done
    exit $status ;;
pseudo)
    # The letters of the English accented, each line in brackets and lengthened by a third,
    # the placeholders as they are.
    msgen "$2" | msgfilter --keep-header -o "$3" sh -c \
        "awk 'NR > 1 { printf \"\\n\" } { n = int(length(\$0) / 3); pad = \"\"; while (n-- > 0) pad = pad \"~\"; printf \"[%s%s]\", \$0, pad }' |
         sed 'y/aeiouycnAEIOUYCN/áéíóúýçñÁÉÍÓÚÝÇÑ/'"
    pseudo_header qps "$3" ;;
pseudo-rtl)
    # A right-to-left pseudo language: each line in brackets, its letters Hebrew ones, so that
    # it is laid out and read as a right-to-left language is; as long as the English, so that
    # what does not fit is the direction's doing. The placeholders as they are.
    msgen "$2" | msgfilter --keep-header -o "$3" sh -c \
        "sed -e 's/^/[/' -e 's/\$/]/' |
         sed 'y/abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ/אבגדהוזחטיכלמנסעפצקרשתךםןףאבגדהוזחטיכלמנסעפצקרשתךםןף/'"
    pseudo_header qps@rtl "$3" ;;
*) echo "usage: $0 template OUT | update | check | pseudo POT OUT | pseudo-rtl POT OUT" >&2; exit 2 ;;
esac
