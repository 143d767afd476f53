#!/bin/sh
# Generates whichever of the named locales (e.g. tr_TR.UTF-8) the system lacks, with the
# locales package's localedef, and lists them in /etc/locale.gen so that a later locale-gen
# keeps them; does nothing when all are there. Uses sudo only when not already root.
# With --check it makes none, and fails naming those the system lacks.
#   make-locales.sh [--check] LOCALE...
set -eu
check=false
if [ "${1-}" = --check ]; then check=true; shift; fi
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
missing=""
for name in "$@"; do
    # locale -a spells "tr_TR.UTF-8" as "tr_TR.utf8", "de_DE.ISO-8859-1" as "de_DE.iso88591".
    spelled=${name%%.*}.$(printf '%s' "${name#*.}" | tr -d '-' | tr 'A-Z' 'a-z')
    locale -a | grep -qx "$spelled" || missing="$missing $name"
done
[ -n "$missing" ] || exit 0
if $check; then
    echo "the system lacks the locales$missing: make test-deps (or tools/make-locales.sh$missing) makes them"
    exit 1
fi
echo "generating locales:$missing"
for name in $missing; do
    line="$name ${name#*.}"
    # Uncommented where the list has it, added where it has not.
    if grep -q "^# *$line\$" /etc/locale.gen; then
        $sudo sed -i "s/^# *$line\$/$line/" /etc/locale.gen
    elif ! grep -qx "$line" /etc/locale.gen; then
        echo "$line" | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    # One at a time: locale-gen would make the whole archive again from the list alone.
    $sudo localedef -i "${name%%.*}" -f "${name#*.}" "$name"
done
