#!/bin/sh
# Makes the system's locales named, such as de_DE.UTF-8, where they are not there yet; the
# tests run the program in them as a user of that language would. Needs the locales package.
#   make-locales.sh LOCALE...
set -eu
sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
for locale in "$@"; do
    # locale -a spells the charset in its own way: de_DE.utf8.
    spelt=$(echo "$locale" | sed 's/\.UTF-8$/.utf8/')
    locale -a | grep -qx "$spelt" && continue
    $sudo localedef -i "${locale%%.*}" -c -f UTF-8 -A /usr/share/locale/locale.alias "$locale"
done
