#!/bin/sh
# Generates whichever of the named locales (e.g. tr_TR.UTF-8) the system lacks, with the
# locales package's localedef, and lists them in /etc/locale.gen so that a later locale-gen
# keeps them; does nothing when all are there. Uses sudo only when not already root.
#   make-locales.sh LOCALE...
set -eu
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
missing=""
for name in "$@"; do
    # locale -a spells "tr_TR.UTF-8" as "tr_TR.utf8", "de_DE.ISO-8859-1" as "de_DE.iso88591".
    spelled=${name%%.*}.$(printf '%s' "${name#*.}" | tr -d '-' | tr 'A-Z' 'a-z')
    locale -a | grep -qx "$spelled" || missing="$missing $name"
done
[ -n "$missing" ] || exit 0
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
