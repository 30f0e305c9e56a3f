# The Wine tests of what a run removes at start and in the temporary folder, sourced by
# run-wine-tests.sh, whose helpers and folders ($work, $package, $root, win) it uses. Only
# what this user owns goes; a file of another user is made so only when the tests run as root.

# Whether a file of another user can be made here.
another_user_exists() { [ "$(id -u)" -eq 0 ] && id nobody > /dev/null 2>&1; }

# The part files a killed run left beside its results go at the next run's start; one that
# another user owns stays.
part_files_of_a_killed_run_are_swept() {
  local folder="$work/中断 留下" gone=4000000
  mkdir -p "$folder"
  cp "$root"/examples/forms/*.docx "$folder/"
  printf 'part' > "$folder/.formsift-part-$gone-aB3dE9"
  if another_user_exists; then
    printf 'part' > "$folder/.formsift-part-$gone-Zz0000"
    chown nobody "$folder/.formsift-part-$gone-Zz0000"
  fi
  wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/swept.out" 2>&1 || true
  cat "$work/swept.out"
  grep -q "6 个文档, 1 个出错" "$work/swept.out" || return 1
  [ ! -e "$folder/.formsift-part-$gone-aB3dE9" ] || { echo "留下了本用户的临时文件"; return 1; }
  if another_user_exists; then
    [ -e "$folder/.formsift-part-$gone-Zz0000" ] || { echo "删除了其他用户的文件"; return 1; }
  fi
}

# The copy an unsaved workbook is shown from, as a path on this side.
shown_copy() {
  local shown
  shown=$(cd "$package" && wine ./show-unsaved.exe | tr -d '\r' | cut -f 1)
  winepath -u "$shown" 2> /dev/null
}

# An earlier unsaved copy that the user left alone goes when the next one is written; one that
# another user owns stays.
earlier_unsaved_copy_goes() {
  local first second third
  first=$(shown_copy)
  second=$(shown_copy)
  echo "$first"; echo "$second"
  [ -f "$second" ] && [ "$first" != "$second" ] && [ ! -e "$first" ] || return 1
  if another_user_exists; then
    chown nobody "$second"
    third=$(shown_copy)
    echo "$third"
    [ -f "$third" ] && [ -e "$second" ] || { echo "删除了其他用户的文件"; return 1; }
  fi
}
