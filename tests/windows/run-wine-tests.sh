#!/usr/bin/env bash
# Runs the Windows build under Wine, on a virtual display, beside the Linux build.
#   run-wine-tests.sh WINDOWS_BUILD LINUX_CLI [SCREENSHOT]
# WINDOWS_BUILD is the folder scripts/build-windows.sh built into (Formsift-VERSION-windows-x64.zip,
# Formsift-VERSION-setup-x64.exe and the helper programs); LINUX_CLI is the Linux build's
# formsift-cli; SCREENSHOT, when given, receives a picture of the window as .png. Prints PASS or FAIL per test; fails when any does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
winbuild=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$winbuild/CMakeCache.txt")
[ -n "$version" ] || { echo "$winbuild/CMakeCache.txt: 没有项目版本号" >&2; exit 2; }
zip="$winbuild/Formsift-$version-windows-x64.zip"
linux_cli=$(realpath "$2")
screenshot=${3:-}
helpers=$winbuild/tests/windows/programs
work=$(mktemp -d /tmp/formsift-wine.XXXXXX)
failures=0

# An English locale, whose ANSI code page holds no Chinese: a narrow-path call then fails.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
# Each wineserver makes a folder of its own in TMPDIR and leaves it; they go with $work.
mkdir "$work/tmp"
export TMPDIR=$work/tmp
# No menu entries on this machine for the shortcuts the installer makes.
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  if [ "$failures" -eq 0 ]; then rm -rf "$work"; else echo "Wine 测试的文件保留在 $work" >&2; fi
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.2; done
export DISPLAY=:$(head -n 1 "$work/display")
wineboot -i > "$work/wineboot.log" 2>&1
wineserver -w

# The Windows form of a path under Wine's drive Z:, which is /.
win() { local path=$1; printf 'Z:%s' "${path//\//\\}"; }

# Runs one test, a function and its arguments, in a subshell in which any command that fails
# ends it, as the failure of its last command does. FORMSIFT_WINE_TESTS, when set, names the
# only tests to run (separated by spaces). Each line gives the seconds the test took.
check() {
  local name=$1 status started seconds; shift
  if [ -n "${FORMSIFT_WINE_TESTS:-}" ] && [[ " $FORMSIFT_WINE_TESTS " != *" $name "* ]]; then return 0; fi
  started=$(date +%s)
  set +e
  (set -e; "$@") > "$work/$name.log" 2>&1
  status=$?
  set -e
  seconds=$(( $(date +%s) - started ))
  if [ "$status" -eq 0 ]; then
    echo "PASS $name ($seconds s)"
  else
    echo "FAIL $name ($seconds s)"; sed 's/^/    /' "$work/$name.log"
    failures=$((failures + 1))
  fi
}

# The programs run from a folder whose name holds Chinese and a space, as a user's would.
package="$work/程序 目录/Formsift"
mkdir -p "$work/程序 目录"
unzip -q "$zip" -d "$work/程序 目录"
cp "$helpers"/*.exe "$helpers"/*.EXE "$package/"

# The same xlsx parts, byte for byte, but the creation time.
same_workbook() {
  python3 - "$1" "$2" <<'PY'
import sys, zipfile
a, b = (zipfile.ZipFile(p) for p in sys.argv[1:3])
names = sorted(set(a.namelist()) | set(b.namelist()))
differ = [n for n in names if n != "docProps/core.xml"
          and (n not in a.namelist() or n not in b.namelist() or a.read(n) != b.read(n))]
if differ:
    print("不同的部分:", differ)
sys.exit(1 if differ else 0)
PY
}

# Two copies of the example forms under folders named alike, one per build.
example_copies() {
  local name=$1 side
  for side in linux windows; do
    mkdir -p "$work/$name/$side/报名 表格 样例"
    cp "$root"/examples/forms/*.docx "$work/$name/$side/报名 表格 样例/"
  done
}

code_page_is_not_chinese() {
  local page
  page=$(wine "$package/code-page.exe" | tr -d '\r')
  echo "ANSI 代码页: $page"
  [ "$page" != 936 ] && [ "$page" != 65001 ]
}

summary_matches_linux() {
  example_copies summary
  local l="$work/summary/linux/报名 表格 样例" w="$work/summary/windows/报名 表格 样例" lcode=0 wcode=0
  "$linux_cli" summary "$l" --template "$l/模板.docx" --serial --quote --dates 4,8 > "$work/summary/linux.out" || lcode=$?
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" --serial --quote \
    --dates 4,8 > "$work/summary/windows.out" 2> "$work/summary/windows.err" || wcode=$?
  cat "$work/summary/windows.out" "$work/summary/windows.err"
  [ "$lcode" = "$wcode" ] || { echo "退出码: Linux $lcode, Windows $wcode"; return 1; }
  grep -q "6 个文档, 1 个出错" "$work/summary/windows.out" || { echo "输出不是可读的 UTF-8"; return 1; }
  same_workbook "$l/result.xlsx" "$w/result.xlsx" || return 1
  cmp "$l/error.txt" "$w/error.txt"
}

# With the template that keeps its labels (beside the folder, not in it), the rows are matched
# by their labels, and the header row and the file names (Chinese) are the same on both builds.
labelled_summary_matches_linux() {
  example_copies labelled
  local l="$work/labelled/linux/报名 表格 样例" w="$work/labelled/windows/报名 表格 样例" lcode=0 wcode=0
  local model="$work/labelled/模板 带标签.docx"
  cp "$root/examples/模板_带标签.docx" "$model"
  rm "$l/模板.docx" "$w/模板.docx"
  "$linux_cli" summary "$l" --template "$model" --serial > "$work/labelled/linux.out" 2> "$work/labelled/linux.err" || lcode=$?
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$model")" --serial \
    > "$work/labelled/windows.out" 2> "$work/labelled/windows.err" || wcode=$?
  cat "$work/labelled/windows.out" "$work/labelled/windows.err"
  [ "$lcode" = "$wcode" ] || { echo "退出码: Linux $lcode, Windows $wcode"; return 1; }
  grep -q "1 个已按标签对齐" "$work/labelled/windows.out"
  grep -q "已按标签对齐: .*旧版报名表_赵磊.docx" "$work/labelled/windows.err"
  same_workbook "$l/result.xlsx" "$w/result.xlsx"
}

# What the reader sees in each example form, as JSON Lines through a pipe (UTF-8): the same
# rows, cells and texts on both builds; only the file names are written each system's way.
tables_match_linux() {
  example_copies tables
  local l="$work/tables/linux/报名 表格 样例" w="$work/tables/windows/报名 表格 样例" file
  local -a linux_files=() windows_files=()
  for file in "$l"/*.docx; do
    linux_files+=("$file")
    windows_files+=("$(win "$w/$(basename "$file")")")
  done
  "$linux_cli" tables "${linux_files[@]}" > "$work/tables/linux.jsonl"
  wine "$package/formsift-cli.exe" tables "${windows_files[@]}" > "$work/tables/windows.jsonl"
  python3 - "$work/tables/linux.jsonl" "$work/tables/windows.jsonl" <<'PY'
import json, sys
def rows(path):
    with open(path, encoding="utf-8") as f:
        return [{k: v for k, v in json.loads(line).items() if k != "file"} for line in f if line.strip()]
a, b = rows(sys.argv[1]), rows(sys.argv[2])
print(len(a), "个文档")
sys.exit(0 if a == b and a else 1)
PY
}

# After summary_matches_linux: a second run replaces its result.xlsx and leaves no part file
# beside it; a read-only result.xlsx is refused before the run and stays.
summary_replaces_its_workbook() {
  local w="$work/summary/windows/报名 表格 样例" code=0 left
  cp "$w/result.xlsx" "$work/first.xlsx"
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" --serial --quote \
    --dates 4,8 > /dev/null 2>&1 || true
  same_workbook "$work/first.xlsx" "$w/result.xlsx" || return 1
  left=$(find "$w" -mindepth 1 -maxdepth 1 -name '.*')
  [ -z "$left" ] || { echo "留下的文件: $left"; return 1; }
  chmod a-w "$w/result.xlsx"
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" \
    > "$work/readonly.err" 2>&1 || code=$?
  chmod u+w "$w/result.xlsx"
  cat "$work/readonly.err"
  [ "$code" -eq 2 ] && grep -q "只读，不能替换它" "$work/readonly.err" && same_workbook "$work/first.xlsx" "$w/result.xlsx"
}

# The same folders and files under $1 and $2, each file byte for byte; a result.xlsx as
# same_workbook has it.
same_tree() {
  local l=$1 w=$2 file
  diff <(cd "$l" && find . -print | sort) <(cd "$w" && find . -print | sort) || return 1
  while IFS= read -r file; do
    if [ "$(basename "$file")" = result.xlsx ]; then
      same_workbook "$l/$file" "$w/$file" || return 1
    else
      cmp "$l/$file" "$w/$file" || return 1
    fi
  done < <(cd "$l" && find . -type f -print)
}

classify_matches_linux() {
  example_copies classify
  local l="$work/classify/linux/报名 表格 样例" w="$work/classify/windows/报名 表格 样例" lcode=0 wcode=0
  "$linux_cli" classify "$l" > /dev/null || lcode=$?
  wine "$package/formsift-cli.exe" classify "$(win "$w")" || wcode=$?
  [ "$lcode" = "$wcode" ] || { echo "退出码: Linux $lcode, Windows $wcode"; return 1; }
  same_tree "$l" "$w"
}

# The .doc step's tests: Word and WPS over COM, played by a stand-in server, and the wait for
# Word to end.
source "$here/doc-step-tests.sh"
# The window on a Chinese system and on a scaled display.
source "$here/display-tests.sh"

# formsift-cli on a console: the progress line, and a command line quoted as PowerShell does.
source "$here/console-tests.sh"

# The installer's tests: a silent install, the installed programs, an install that replaces an
# earlier copy, the uninstaller.
source "$here/installer-tests.sh"

# A folder whose path is longer than MAX_PATH.
source "$here/long-path-tests.sh"

# What a run removes at start and in the temporary folder: this user's own files only.
source "$here/sweep-tests.sh"

# A form with characters XML forbids in a cell, a form whose name takes 250 of the 255 places a
# name may take, and an owner file Word keeps beside an open form: the Windows build writes the
# same workbook and error list as the Linux build, copies the long name into its category and
# leaves the owner file out, naming it.
hostile_forms_match_linux() {
  example_copies hostile
  local side folder long left lcode=0 wcode=0
  long=$(printf 'f%.0s' $(seq 245)).docx
  for side in linux windows; do
    folder="$work/hostile/$side/报名 表格 样例"
    python3 - "$folder/报名表_张伟.docx" <<'PY'
import sys, zipfile
path = sys.argv[1]
with zipfile.ZipFile(path) as z:
    parts = {i: z.read(i.filename) for i in z.infolist()}
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for info, data in parts.items():
        if info.filename == "word/document.xml":
            data = data.replace("张伟".encode(), "张\uffff伟\ufffe".encode())
        z.writestr(info, data)
PY
    cp "$folder/报名表_李娜.docx" "$folder/$long"
    printf 'o%.0s' $(seq 162) > "$folder/~\$报名表_张伟.docx"
  done
  local l="$work/hostile/linux/报名 表格 样例" w="$work/hostile/windows/报名 表格 样例"
  "$linux_cli" summary "$l" --template "$l/模板.docx" > /dev/null 2>&1 || lcode=$?
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")" \
    > "$work/hostile/windows.out" 2> "$work/hostile/windows.err" || wcode=$?
  cat "$work/hostile/windows.out" "$work/hostile/windows.err"
  [ "$lcode" = "$wcode" ] || { echo "退出码: Linux $lcode, Windows $wcode"; return 1; }
  grep -q '跳过 Word 的临时文件: .*~\$报名表_张伟.docx' "$work/hostile/windows.err" || return 1
  same_workbook "$l/result.xlsx" "$w/result.xlsx" || return 1
  cmp "$l/error.txt" "$w/error.txt" || return 1
  wine "$package/formsift-cli.exe" classify "$(win "$w")" > /dev/null 2>> "$work/hostile/windows.err" || return 1
  [ -f "$w/_cate/类别1/$long" ] && [ ! -e "$w/_cate/类别1/~\$报名表_张伟.docx" ] || return 1
  left=$(find "$w" -name '.*')
  [ -z "$left" ] || { echo "留下的文件: $left"; return 1; }
}

# The template in the folder is no document under any spelling Windows takes for its path: its
# name in other letter case, or the folder given as a drive root (whose files and category
# folders are shown with one backslash after the drive).
template_is_no_document_under_another_spelling() {
  example_copies spelling
  local w="$work/spelling/windows/报名 表格 样例"
  wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.DOCX")" \
    > "$work/spelling/case.out" 2>&1 || true
  cat "$work/spelling/case.out"
  grep -q "6 个文档, 1 个出错" "$work/spelling/case.out" || return 1
  ln -sfn "$w" "$WINEPREFIX/dosdevices/e:"
  wine "$package/formsift-cli.exe" summary 'E:\' --template 'E:\模板.docx' > "$work/spelling/root.out" 2>&1 || true
  wine "$package/formsift-cli.exe" classify 'E:\' >> "$work/spelling/root.out" 2>&1 || true
  rm "$WINEPREFIX/dosdevices/e:"
  cat "$work/spelling/root.out"
  grep -qF '6 个文档, 1 个出错 (见 E:\error.txt)' "$work/spelling/root.out" \
    && grep -qF 'E:\_cate\类别1' "$work/spelling/root.out" && [ -d "$w/_cate/类别1" ] \
    && ! grep -qF -e 'E:\\' -e 'E:/' "$work/spelling/root.out"
}

# A result.xlsx that another program holds open, sharing nothing and with no lock file beside
# it, is refused before any document is read, naming that, and error.txt stays as it was; an
# Office owner file ~$result.xlsx that no program holds does not stop the run.
held_result_is_refused_at_once() {
  local folder="$work/占用 结果" code=0 holder
  mkdir -p "$folder"
  cp "$root"/examples/forms/*.docx "$folder/"
  printf 'older\r\n' > "$folder/error.txt"
  printf 'book' > "$folder/result.xlsx"
  wine "$package/hold-file.exe" "$(win "$folder/result.xlsx")" 30 > "$work/hold.out" 2>&1 &
  holder=$!
  for _ in $(seq 100); do grep -q held "$work/hold.out" && break; sleep 0.2; done
  wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/held.err" 2>&1 || code=$?
  # The holder lets go at once rather than after its 30 seconds.
  kill "$holder" 2>/dev/null || true
  wait "$holder" 2>/dev/null || true
  cat "$work/hold.out" "$work/held.err"
  [ "$code" -eq 2 ] && grep -q "result.xlsx: 被其他程序占用" "$work/held.err" \
    && [ "$(cat "$folder/error.txt")" = $'older\r' ] && [ "$(cat "$folder/result.xlsx")" = book ] || return 1
  printf 'o%.0s' $(seq 162) > "$folder/~\$result.xlsx"
  code=0
  wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/stale.out" 2>&1 || code=$?
  cat "$work/stale.out"
  [ "$code" -eq 1 ] && grep -q "6 个文档, 1 个出错" "$work/stale.out"
}

# A folder at result.xlsx is refused before the .doc step touches anything.
folder_at_the_result_is_refused() {
  local folder="$work/结果 是文件夹" code=0
  mkdir -p "$folder/result.xlsx"
  cp "$root"/examples/forms/*.docx "$folder/"
  echo "doc" > "$folder/旧 文档.doc"
  wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/result-folder.err" 2>&1 || code=$?
  cat "$work/result-folder.err"
  [ "$code" -eq 2 ] && grep -q "已有同名的文件夹" "$work/result-folder.err" && [ -f "$folder/旧 文档.doc" ] \
    && [ -d "$folder/result.xlsx" ]
}

# A workbook that is never saved, left visible as a summary that saves no result leaves it, is
# shown from a copy that stands in the user's temporary folder.
unsaved_workbook_is_shown() {
  local shown
  shown=$(cd "$package" && wine ./show-unsaved.exe | tr -d '\r')
  echo "$shown"
  [[ "$shown" == *'\未保存的工作簿-'*.xlsx$'\t'* ]]
}

# Both programs carry the icon Explorer shows, the project's version and the manifest.
programs_carry_their_resources() {
  python3 "$here/pe_resources.py" "$version" "$package/formsift.exe" "$package/formsift-cli.exe"
}

# Windows' own unzipper reads the Chinese names as UTF-8 by their flag; 说明.txt is the notes
# in UTF-8 with a BOM and CRLF lines.
zip_reads_on_windows() {
  python3 - "$zip" "$root/packaging/windows/README.txt" <<'PY'
import sys, zipfile
archive = zipfile.ZipFile(sys.argv[1])
unflagged = [i.filename for i in archive.infolist() if not i.filename.isascii() and not i.flag_bits & 0x800]
print("没有 UTF-8 标志的条目:", unflagged)
names = archive.namelist()
if unflagged or "Formsift/说明.txt" not in names:
    print("条目:", names)
    sys.exit(1)
notes = archive.read("Formsift/说明.txt")
with open(sys.argv[2], "rb") as f:
    source = f.read()
print("说明.txt 开头:", notes[:3], "CRLF 行:", notes.count(b"\r\n"), "LF:", notes.count(b"\n"))
sys.exit(0 if notes == b"\xef\xbb\xbf" + source.replace(b"\n", b"\r\n") else 1)
PY
}

# The shipped programs and libraries carry no debug information.
shipped_binaries_are_stripped() {
  local file sections found=0
  while IFS= read -r file; do
    sections=$(x86_64-w64-mingw32-objdump -h "$file" | awk '$2 ~ /^\.debug/ {print $2}')
    [ -z "$sections" ] || { echo "$file: $sections"; found=1; }
  done < <(find "$package" -name '*.dll'; echo "$package/formsift.exe"; echo "$package/formsift-cli.exe")
  [ "$found" -eq 0 ]
}

# From the program's folder, as a double-click starts it, the window's icon loads.
icon_loads() {
  local size
  size=$(cd "$package" && wine ./icon-probe.exe | tr -d '\r')
  echo "图标: $size"
  [ "$size" = 32x32 ]
}

window_opens() {
  (cd "$package" && exec wine ./formsift.exe) > "$work/window.out" 2>&1 &
  local window=$! shown=no
  for _ in $(seq 60); do
    if xwininfo -root -tree | grep -q '"Formsift"'; then shown=yes; break; fi
    sleep 1
  done
  sleep 3
  if [ "$shown" = yes ] && [ -n "$screenshot" ]; then import -window root "$screenshot"; fi
  wineserver -k 2>/dev/null || true
  wait "$window" 2>/dev/null || true
  [ "$shown" = yes ]
}

check code_page_is_not_chinese code_page_is_not_chinese
check summary_matches_linux summary_matches_linux
check summary_replaces_its_workbook summary_replaces_its_workbook
check labelled_summary_matches_linux labelled_summary_matches_linux
check classify_matches_linux classify_matches_linux
check tables_match_linux tables_match_linux
check hostile_forms_match_linux hostile_forms_match_linux
check long_folder_matches_linux long_folder_matches_linux
check folder_at_the_result_is_refused folder_at_the_result_is_refused
check held_result_is_refused_at_once held_result_is_refused_at_once
check unsaved_workbook_is_shown unsaved_workbook_is_shown
check earlier_unsaved_copy_goes earlier_unsaved_copy_goes
check part_files_of_a_killed_run_are_swept part_files_of_a_killed_run_are_swept
check template_is_no_document_under_another_spelling template_is_no_document_under_another_spelling
check progress_line_shows_on_a_console progress_line_shows_on_a_console
check quoted_trailing_backslash_is_the_folder quoted_trailing_backslash_is_the_folder
check wait_for_word_keeps_then_deletes wait_for_word_keeps_then_deletes
check word_converts_through_com converts_through Word.Application Word
check wps_converts_where_word_is_missing converts_through KWPS.Application WPS
check template_named_doc_is_not_converted template_named_doc_is_not_converted
check existing_docx_is_replaced_only_when_it_reads_the_same existing_docx_is_replaced_only_when_it_reads_the_same
check changed_doc_is_converted_again_or_kept changed_doc_is_converted_again_or_kept
check failing_open_is_one_failed_document failing_open_is_one_failed_document
check failing_save_keeps_the_doc failing_save_keeps_the_doc
check no_word_processor_names_those_tried no_word_processor_names_those_tried
check renamed_docx_needs_no_word_processor renamed_docx_needs_no_word_processor
check hanging_word_is_cut_off hanging_word_is_cut_off
check second_run_on_a_folder_is_refused second_run_on_a_folder_is_refused
check programs_carry_their_resources programs_carry_their_resources
check zip_reads_on_windows zip_reads_on_windows
check installer_installs_silently installer_installs_silently
check installed_cli_matches_zip installed_cli_matches_zip
check installer_replaces_earlier_copy installer_replaces_earlier_copy
check uninstaller_leaves_users_files uninstaller_leaves_users_files
check installer_carries_its_version installer_carries_its_version
check shipped_binaries_are_stripped shipped_binaries_are_stripped
check icon_loads icon_loads
check window_opens window_opens
check qt_texts_follow_a_chinese_system qt_texts_follow_a_chinese_system
check window_scales_with_the_display window_scales_with_the_display
[ "$failures" -eq 0 ]
