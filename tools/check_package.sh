#!/usr/bin/env bash
# Makes the Debian package from a Release build and checks it as an installer
# would see it: what it holds, what it depends on, and that the command-line
# program runs from the unpacked files.
#   bash tools/check_package.sh [BUILD_DIR]      (default build-release/)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build-release}

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls -t "$build"/coilwizard_*.deb | head -n 1)
echo "== $deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
expected=(
  ./usr/bin/coilwizard
  ./usr/bin/coilwizard-cli
  ./usr/share/applications/coilwizard.desktop
  ./usr/share/mime/packages/coilwizard.xml
)
for size in 16 32 48 64 128 256; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/coilwizard.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library: $depends"; exit 1; }
done

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
help=$("$unpacked/usr/bin/coilwizard-cli" --help)
grep -q "用法" <<<"$help" || { echo "coilwizard-cli --help from the package printed no usage"; exit 1; }

# The menu entry opens design files, and the design files' type is one that
# the desktop's type database takes.
desktop-file-validate "$unpacked/usr/share/applications/coilwizard.desktop"
grep -qx 'MimeType=application/x-coilwizard-design;' "$unpacked/usr/share/applications/coilwizard.desktop" \
  || { echo "the menu entry does not open design files"; exit 1; }
update-mime-database "$unpacked/usr/share/mime" >/dev/null
grep -q '\*\.coil\.json' "$unpacked/usr/share/mime/globs2" \
  || { echo "the type database does not know *.coil.json"; exit 1; }
echo "package holds ${#expected[@]} checked files, depends on: $depends"
echo "coilwizard-cli --help runs from the unpacked package; *.coil.json is application/x-coilwizard-design"
