# The Wine test of paths longer than MAX_PATH, sourced by run-wine-tests.sh, whose helpers and
# folders ($work, $package, $root, $linux_cli, win, same_workbook, same_tree) it uses.
# Wine takes such paths even without the long form, so this shows that the long forms our own
# calls hand the system are right from the folder lock to the last copy.

# The example forms in a folder whose Windows path runs to over 300 characters, with Chinese
# and spaces in each of its names: the summary writes the same workbook and error list as the
# Linux build, and the classification the same category folders, leaving no part file.
long_folder_matches_linux() {
  local nested="" level side l w length lcode=0 wcode=0 left
  for level in $(seq 16); do nested+="/很长的 路径 第${level}层 folder"; done
  for side in linux windows; do
    mkdir -p "$work/long/$side$nested"
    cp "$root"/examples/forms/*.docx "$work/long/$side$nested/"
  done
  l="$work/long/linux$nested" w="$work/long/windows$nested"
  length=$(win "$w" | wc -m)
  echo "Windows 路径长度: $length"
  [ "$length" -gt 300 ] || return 1
  "$linux_cli" summary "$l" --template "$l/模板.docx" --serial --quote --dates 4,8 > /dev/null 2>&1 || lcode=$?
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" --serial --quote \
    --dates 4,8 > "$work/long/windows.out" 2>&1 || wcode=$?
  cat "$work/long/windows.out"
  [ "$lcode" = "$wcode" ] || { echo "汇总退出码: Linux $lcode, Windows $wcode"; return 1; }
  grep -q "6 个文档, 1 个出错" "$work/long/windows.out" || return 1
  same_workbook "$l/result.xlsx" "$w/result.xlsx" || return 1
  cmp "$l/error.txt" "$w/error.txt" || return 1
  lcode=0 wcode=0
  "$linux_cli" classify "$l" > /dev/null 2>&1 || lcode=$?
  wine "$package/formsift-cli.exe" classify "$(win "$w")" > "$work/long/classify.out" 2>&1 || wcode=$?
  cat "$work/long/classify.out"
  [ "$lcode" = "$wcode" ] || { echo "分类退出码: Linux $lcode, Windows $wcode"; return 1; }
  same_tree "$l" "$w" || return 1
  left=$(find "$w" -name '.*')
  [ -z "$left" ] || { echo "留下的文件: $left"; return 1; }
}
