# The Wine tests of the installer, sourced by run-wine-tests.sh, whose helpers and folders ($work,
# $winbuild, $version, $zip, $here, win, example_copies, same_workbook) they use. They follow one
# another: a silent install into a folder named in Chinese with a space, the installed programs
# at work, an install elsewhere that replaces that copy, and the uninstaller.

installer_name="Formsift-$version-setup-x64.exe"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Formsift'
# Both shortcuts are every user's.
shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Formsift 表格汇总.lnk"
           "$WINEPREFIX/drive_c/users/Public/Desktop/Formsift 表格汇总.lnk")
first_copy='C:\程序 目录\Formsift'
second_copy='C:\新的 位置\Formsift'

# The Linux path of a folder $1 on Wine's drive C:.
on_c() { local path=${1#C:\\}; printf '%s/drive_c/%s' "$WINEPREFIX" "${path//\\//}"; }

# Installs silently into the Windows folder $1 as a console user types it: the installer reads
# /D= only unquoted, spaces and all, which cmd passes on as it is.
install_silently() {
  (cd "$winbuild" && wine cmd /c "$installer_name /S /D=$1")
}

# The copy in the Windows folder $1 is the zip's with its uninstaller, Apps and Features lists
# it, and both shortcuts start its formsift.exe.
installed_in() {
  wine reg export "$uninstall_key" "$(win "$work/uninstall-key.reg")" /y /reg:64
  python3 "$here/installation.py" "$zip" "$(on_c "$1")" "$1" "$version" "$work/uninstall-key.reg" "${shortcuts[@]}"
}

installer_installs_silently() {
  install_silently "$first_copy"
  installed_in "$first_copy"
}

# After installer_installs_silently and summary_matches_linux: the installed formsift-cli.exe
# writes the workbook and error list that the zip's wrote.
installed_cli_matches_zip() {
  local zipped="$work/summary/windows/报名 表格 样例" w="$work/installed/windows/报名 表格 样例" code=0
  [ -f "$zipped/result.xlsx" ] || { echo "没有 zip 中程序的结果 (summary_matches_linux): $zipped"; return 1; }
  example_copies installed
  wine "$first_copy\\formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" --serial --quote \
    --dates 4,8 > "$work/installed/windows.out" 2>&1 || code=$?
  cat "$work/installed/windows.out"
  [ "$code" -eq 1 ] && grep -q "6 个文档, 1 个出错" "$work/installed/windows.out" || return 1
  same_workbook "$zipped/result.xlsx" "$w/result.xlsx" || return 1
  cmp "$zipped/error.txt" "$w/error.txt"
}

# After installer_installs_silently: an install into another folder first uninstalls the earlier
# copy, whose folder goes with it, and lists only the new one.
installer_replaces_earlier_copy() {
  install_silently "$second_copy"
  installed_in "$second_copy" || return 1
  [ ! -e "$(on_c "$first_copy")" ] || { echo "先前的副本还在: $first_copy"; find "$(on_c "$first_copy")"; return 1; }
}

# After installer_replaces_earlier_copy: the uninstaller, which runs on from a copy of itself
# (hence wineserver -w), removes every file, both shortcuts and the registry entry, and leaves
# the user's own file in its folder.
uninstaller_leaves_users_files() {
  local second shortcut
  second=$(on_c "$second_copy")
  echo "用户的笔记" > "$second/我的 笔记.txt"
  wine "$second_copy\\uninstall.exe" /S
  wineserver -w
  diff <(cd "$second" && find . | sort) <(printf '%s\n' . "./我的 笔记.txt") || return 1
  for shortcut in "${shortcuts[@]}"; do
    [ ! -e "$shortcut" ] || { echo "快捷方式还在: $shortcut"; return 1; }
  done
  if wine reg query "$uninstall_key" /reg:64; then echo "卸载信息还在"; return 1; fi
}

# The installer carries the icon, the project's version and a manifest like the programs'.
installer_carries_its_version() {
  python3 "$here/pe_resources.py" "$version" "$winbuild/$installer_name"
}
