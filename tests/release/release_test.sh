#!/usr/bin/env bash
# Checks that the release zip holds one folder with exactly the release's files, unpacks it into
# drive C: of a fresh 64-bit Wine prefix and drives the unpacked program from there.
# Usage: release_test.sh ZIP PREFIX DRIVER
# Without wine, xvfb-run or the zip it fails; it never skips.
set -euo pipefail
zip=$1 prefix=$2 driver=$3
root=$(cd "$(dirname "$0")/../.." && pwd)
folder=$(basename "$zip" .zip)

python3 - "$zip" "$folder" <<'PY'
import sys, zipfile
zip_path, folder = sys.argv[1], sys.argv[2]
expected = {folder + "/"} | {folder + "/" + name for name in (
    "ZYR.exe", "zyr.dll", "zyr64.dll", "English.lng", "Deutsch.lng", "ZYR_icon.ico",
    "zyrcli.exe", "README.txt")}
names = zipfile.ZipFile(zip_path).namelist()
if sorted(names) != sorted(expected) or len(names) != len(set(names)):
    sys.exit("release_test: the zip holds %s, expected %s" % (sorted(names), sorted(expected)))
PY

# A server still serving the last run's prefix would outlive its files.
if [ -d "$prefix" ]; then
  WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
fi
rm -rf "$prefix"
export ZYR_RELEASE_FOLDER="C:\\Tools\\$folder"
# One display for the prefix's whole life: a desktop process started without one would stay and
# take the program's windows.
exec xvfb-run -a bash -c '
  set -euo pipefail
  "$1" --win64 "$2" cmd.exe /c exit
  python3 -c "import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])" \
    "$3" "$2/drive_c/Tools"
  exec "$1" --win64 "$2" "$4" --gtest_brief=1
' release "$root/tools/wine-run.sh" "$prefix" "$zip" "$driver"
