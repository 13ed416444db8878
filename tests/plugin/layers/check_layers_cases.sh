#!/usr/bin/env bash
# The layer check on small trees: each case is one file with one include, and whether the check
# must refuse it.
set -uo pipefail
check=${1:?usage: check_layers_cases.sh <check_layers.sh>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# file | its include | expected: pass or refuse
while IFS='|' read -r file header expected; do
  tree="$work/case"
  rm -rf "$tree" && mkdir -p "$tree/plugin/src" "$tree/plugin/models" "$tree/plugin-gorvan"
  mkdir -p "$(dirname "$tree/$file")"
  printf '#include "%s"\n' "$header" >"$tree/$file"
  if bash "$check" "$tree" >/dev/null 2>"$work/err"; then got=pass; else got=refuse; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file including \"$header\": expected $expected, got $got" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  elif [ "$got" = refuse ] && ! grep -q "$header\|no layer" "$work/err"; then
    echo "FAIL: $file including \"$header\" refused without naming the include" >&2
    failures=$((failures + 1))
  fi
done <<'CASES'
plugin/src/device/WriteAndApply.cpp|app/PluginApp.h|pass
plugin/src/device/WriteAndApply.cpp|device/DeviceRecords.h|pass
plugin/src/device/WriteAndApply.cpp|zenta/setting_api.h|pass
plugin/src/device/WriteAndApply.cpp|classlib/strings.h|pass
plugin/src/device/WriteAndApply.cpp|sheets/SettingSheet.h|refuse
plugin/src/device/WriteAndApply.cpp|defaults/DefaultsFile.h|refuse
plugin/src/app/PluginApp.cpp|device/TextField.h|refuse
plugin/src/profile/ModelProfile.cpp|app/PluginApp.h|refuse
plugin/src/pages/SerialPortPage.cpp|sheets/BatchSheet.h|refuse
plugin/src/pages/SerialPortPage.cpp|resource.h|refuse
plugin/src/pages/SerialPortPage.cpp|app/HostState.h|pass
plugin/src/sheets/SettingSheet.cpp|family/SettingPages.h|refuse
plugin/src/sheets/SettingSheet.cpp|exports/Operations.h|refuse
plugin/src/exports/SetWebPwd.cpp|family/LoginPwd.h|refuse
plugin/src/exports/Setting1And2.cpp|sheets/SettingSheet.h|pass
plugin/src/family/FamilyKit.cpp|resource.h|pass
plugin/src/family/FamilyKit.cpp|exports/Operations.h|pass
plugin/src/family/FamilyKit.cpp|SettingPages.h|pass
plugin/models/second_generation/PortPages.cpp|family/FamilyKit.h|pass
plugin-gorvan/src/GorvanPages.cpp|sheets/StatusSheet.h|pass
plugin/src/widgets/Button.cpp|classlib/classlib.h|refuse
CASES

[ $failures -eq 0 ] && echo "every case as expected"
exit $((failures > 0))
