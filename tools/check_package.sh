#!/usr/bin/env bash
# Builds the Debian package as a packager would, from a Release build of its
# own without the tests and benchmarks (so without GoogleTest, Google
# Benchmark or Qt Test), and checks it as an installer and as Debian would see
# it: what it holds, what it depends on, that the programs run from the
# unpacked files, and lintian, where any error or warning fails.
#   bash tools/check_package.sh [BUILD_DIR]      (default build-package/)
# Needs the packages tools/setup.sh installs (lintian, help2man, dpkg-dev, ...).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build-package}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCOIL_BUILD_TESTS=OFF -DCOIL_BUILD_BENCH=OFF \
  -DCOIL_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/coilwizard_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/coilwizard_*.deb)
echo "== $deb"

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
expected=(
  ./usr/bin/coilwizard
  ./usr/bin/coilwizard-cli
  ./usr/share/man/man1/coilwizard.1.gz
  ./usr/share/man/man1/coilwizard-cli.1.gz
  ./usr/share/doc/coilwizard/copyright
  ./usr/share/doc/coilwizard/changelog.gz
  ./usr/share/applications/coilwizard.desktop
  ./usr/share/mime/packages/coilwizard.xml
)
for size in 16 32 48 64 128 192 256 512; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/coilwizard.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$contents" || { echo "the package lacks $path"; exit 1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6; do
  grep -q "$library" <<<"$depends" || { echo "the package does not depend on $library: $depends"; exit 1; }
done

# The changelog's latest entry is this version.
version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$version" = "$logged" ] || { echo "the package is version $version, packaging/changelog's latest entry $logged"; exit 1; }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
help=$("$unpacked/usr/bin/coilwizard-cli" --help)
grep -q "用法" <<<"$help" || { echo "coilwizard-cli --help from the package printed no usage"; exit 1; }
help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$unpacked/usr/bin/coilwizard" --help)
grep -q "用法" <<<"$help" || { echo "coilwizard --help from the package printed no usage"; exit 1; }

# The manual pages are the programs' help.
for program in coilwizard coilwizard-cli; do
  page=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$unpacked/usr/share/man/man1/$program.1.gz" 2>/dev/null)
  grep -q "用法" <<<"$page" || { echo "the manual page of $program holds no usage"; exit 1; }
done

# The menu entry opens design files, and the design files' type is one that
# the desktop's type database takes.
desktop-file-validate "$unpacked/usr/share/applications/coilwizard.desktop"
grep -qx 'MimeType=application/x-coilwizard-design;' "$unpacked/usr/share/applications/coilwizard.desktop" \
  || { echo "the menu entry does not open design files"; exit 1; }
update-mime-database "$unpacked/usr/share/mime" >/dev/null
grep -q '\*\.coil\.json' "$unpacked/usr/share/mime/globs2" \
  || { echo "the type database does not know *.coil.json"; exit 1; }
echo "package holds ${#expected[@]} checked files, depends on: $depends"
echo "both programs' --help run from the unpacked package; *.coil.json is application/x-coilwizard-design"

# Debian's own check: errors and warnings fail; the informational notes are
# shown for the record.
echo "== lintian"
lintian --fail-on error,warning --display-info "$deb"
echo "lintian: no errors or warnings"
