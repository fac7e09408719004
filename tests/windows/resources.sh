#!/usr/bin/env bash
# resources.sh PROGRAM.exe VERSION
#
# A Windows program carries its resources: an icon at every size Explorer
# and the task bar ask for (up to 256 pixels), version information that
# names the version, and a manifest that declares per-monitor DPI awareness
# and the common controls. Read with wrestool and icotool (icoutils).
set -euo pipefail
program=$1 version=$2
name=$(basename "$program" .exe)
fail() { echo "FAILED: $name: $*"; exit 1; }
command -v wrestool >/dev/null || { echo "wrestool is missing (package icoutils)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

listing=$(wrestool -l "$program")
echo "$listing"
for type in group_icon version; do
  grep -q "type=$type" <<<"$listing" || fail "no $type resource"
done
grep -q -- "--type=24 --name=1 " <<<"$listing" || fail "no manifest (resource type 24, name 1)"

# The icon, put together again from its pictures.
wrestool -x --type=group_icon -o "$work/icon.ico" "$program"
sizes=$(icotool -l "$work/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] || fail "the icon has the sizes '$sizes'"

# The version information's texts are UTF-16.
wrestool -x --raw --type=version "$program" >"$work/version.bin"
texts=$(strings -el "$work/version.bin")
for want in FileVersion ProductVersion "$version" "$name.exe" "Made with Corvella $version"; do
  grep -qxF -- "$want" <<<"$texts" || fail "the version information lacks \"$want\" (it has: $(echo $texts))"
done

wrestool -x --raw --type=24 --name=1 "$program" >"$work/manifest.xml"
for want in "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>" \
  ">true/pm</dpiAware>" 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'; do
  grep -qF -- "$want" "$work/manifest.xml" || fail "the manifest lacks $want"
done
echo "$name carries its icon, version $version and its manifest"
