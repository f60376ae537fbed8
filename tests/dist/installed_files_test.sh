#!/usr/bin/env bash
# Installs the build into a scratch prefix and runs the desktop's own validators on the menu
# entry and the software-centre description, as a distribution's checks would.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
desktop=("$prefix"/share/applications/*.desktop)
metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
test -x "$prefix/bin/Grubnik3Main"
test -s "$prefix/share/grubnik3/levels/groups.txt"
icon=$(sed -n 's/^Icon=//p' "${desktop[0]}")
for size in 16 32 48 64 128 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
done
desktop-file-validate "${desktop[@]}"
appstream-util validate-relax --nonet "${metainfo[@]}"
echo "installed files valid"
