#!/usr/bin/env bash
# Runs the Windows build under Wine, on a virtual display, beside the Linux build.
#   run-wine-tests.sh WINDOWS_BUILD LINUX_CLI [SCREENSHOT]
# WINDOWS_BUILD is the folder scripts/build-windows.sh built into (Formsift-windows-x64.zip and
# the helper programs); LINUX_CLI is the Linux build's formsift-cli; SCREENSHOT, when given,
# receives a picture of the window as .png. Prints PASS or FAIL per test; fails when any does.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
winbuild=$(cd "$1" && pwd)
linux_cli=$(realpath "$2")
screenshot=${3:-}
helpers=$winbuild/tests/windows/programs
work=$(mktemp -d /tmp/formsift-wine.XXXXXX)
failures=0

# An English locale, whose ANSI code page holds no Chinese: a narrow-path call then fails.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
# only tests to run (separated by spaces).
check() {
  local name=$1 status; shift
  if [ -n "${FORMSIFT_WINE_TESTS:-}" ] && [[ " $FORMSIFT_WINE_TESTS " != *" $name "* ]]; then return 0; fi
  set +e
  (set -e; "$@") > "$work/$name.log" 2>&1
  status=$?
  set -e
  if [ "$status" -eq 0 ]; then
    echo "PASS $name"
  else
    echo "FAIL $name"; sed 's/^/    /' "$work/$name.log"
    failures=$((failures + 1))
  fi
}

# The programs run from a folder whose name holds Chinese and a space, as a user's would.
package="$work/程序 目录/Formsift"
mkdir -p "$work/程序 目录"
unzip -q "$winbuild/Formsift-windows-x64.zip" -d "$work/程序 目录"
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

classify_matches_linux() {
  example_copies classify
  local l="$work/classify/linux/报名 表格 样例" w="$work/classify/windows/报名 表格 样例" lcode=0 wcode=0 file
  "$linux_cli" classify "$l" > /dev/null || lcode=$?
  wine "$package/formsift-cli.exe" classify "$(win "$w")" || wcode=$?
  [ "$lcode" = "$wcode" ] || { echo "退出码: Linux $lcode, Windows $wcode"; return 1; }
  diff <(cd "$l" && find . -print | sort) <(cd "$w" && find . -print | sort) || return 1
  while IFS= read -r file; do cmp "$l/$file" "$w/$file" || return 1; done < <(cd "$l" && find . -type f -print)
}

# While a process named WINWORD.EXE runs, the .doc stays: about 24 seconds of queries.
# Once it has ended, the next wait deletes the .doc.
wait_for_word_keeps_then_deletes() {
  local folder="$work/等待 Word" started elapsed answer
  mkdir -p "$folder"
  echo "doc" > "$folder/旧 文档.doc"
  wine "$package/WINWORD.EXE" 40 &
  local word=$!
  sleep 5
  started=$(date +%s)
  answer=$(wine "$package/wait-for-word.exe" "$(win "$folder/旧 文档.doc")" | tr -d '\r')
  elapsed=$(( $(date +%s) - started ))
  echo "Word 运行时: $answer, $elapsed 秒"
  [ "$answer" = kept ] && [ -f "$folder/旧 文档.doc" ] && [ "$elapsed" -ge 20 ] || return 1
  wait "$word"
  answer=$(wine "$package/wait-for-word.exe" "$(win "$folder/旧 文档.doc")" | tr -d '\r')
  echo "Word 结束后: $answer"
  [ "$answer" = deleted ] && [ ! -e "$folder/旧 文档.doc" ]
}

stand_in_class='{6D1A3C52-8F0B-4E59-9C1E-2B7F4A5D9E01}'
# Registers the stand-in Word server under the ProgIDs given, and no other.
register_stand_in() {
  local mode=$1 progid; shift
  for progid in Word.Application KWPS.Application WPS.Application; do
    wine reg delete "HKLM\\Software\\Classes\\$progid" /f > /dev/null 2>&1 || true
  done
  for progid in "$@"; do
    wine reg add "HKLM\\Software\\Classes\\$progid\\CLSID" /ve /d "$stand_in_class" /f > /dev/null
  done
  wine reg add "HKLM\\Software\\Classes\\CLSID\\$stand_in_class\\LocalServer32" /ve /f > /dev/null \
    /d "\"$(win "$package/word-stand-in.exe")\" \"$(win "$work/calls.txt")\" \"$(win "$root/examples/forms/模板.docx")\" $mode"
  rm -f "$work/calls.txt"
}

# A folder with one .doc, converted by formsift-cli classify before it classifies.
convert_with_cli() {
  local folder=$1
  mkdir -p "$folder"
  echo "doc" > "$folder/旧 文档.doc"
  # A conversion that outlives its time limit by far has hung the test itself.
  timeout 300 wine "$package/formsift-cli.exe" classify "$(win "$folder")"
}

expected_calls() {
  local doc
  doc=$(win "$1/旧 文档.doc")
  printf '%s\n' create 'Visible=bool:false' 'DisplayAlerts=int:0' 'Documents()' \
    "Open(string:$doc, bool:false, bool:true, bool:false, string:formsift-no-password)" \
    "SaveAs(string:${doc}x, int:12)" 'Close()' 'Quit()'
}

# With the stand-in registered under the ProgID $1 alone, the .doc in a folder named after
# $2 is converted with Word's calls and then deleted.
converts_through() {
  local folder="$work/转换 $2"
  register_stand_in ok "$1"
  convert_with_cli "$folder" || return 1
  diff <(expected_calls "$folder") "$work/calls.txt" || return 1
  [ -f "$folder/旧 文档.docx" ] && [ ! -e "$folder/旧 文档.doc" ]
}

# A .doc that Word cannot open among the forms is one failed document: the summary goes on,
# lists it in error.txt and on standard error with Word's words, leaves it as it was, and
# Word is asked to quit after it.
failing_open_is_one_failed_document() {
  local folder="$work/打开失败" code=0
  register_stand_in fail-open Word.Application
  mkdir -p "$folder"
  cp "$root"/examples/forms/*.docx "$folder/"
  echo "doc" > "$folder/旧 文档.doc"
  timeout 300 wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/open.out" 2> "$work/open.err" || code=$?
  cat "$work/open.out" "$work/open.err" "$work/calls.txt"
  [ "$code" -eq 1 ] && grep -q "旧 文档.doc: 不是 Word 文档，无法转换为 .docx（Word: .*文件已损坏，无法打开" "$work/open.err" \
    && grep -q "^旧 文档.doc" "$folder/error.txt" && [ -f "$folder/result.xlsx" ] \
    && [ "$(cat "$folder/旧 文档.doc")" = doc ] && [ "$(tail -n 1 "$work/calls.txt")" = "Quit()" ]
}

failing_save_keeps_the_doc() {
  local folder="$work/保存失败" code=0
  register_stand_in fail-saveas Word.Application
  convert_with_cli "$folder" 2> "$work/save.err" || code=$?
  cat "$work/save.err"
  [ "$code" -ne 0 ] && grep -q "磁盘已满，无法保存" "$work/save.err" && [ -f "$folder/旧 文档.doc" ] \
    && [ ! -e "$folder/旧 文档.docx" ]
}

no_word_processor_names_those_tried() {
  local folder="$work/没有 Word" code=0
  register_stand_in ok
  convert_with_cli "$folder" 2> "$work/none.err" || code=$?
  cat "$work/none.err"
  [ "$code" -ne 0 ] && grep -q "Word.Application.*KWPS.Application.*WPS.Application" "$work/none.err" \
    && [ -f "$folder/旧 文档.doc" ]
}

# A word processor that never answers is ended at the time limit of 120 seconds.
hanging_word_is_cut_off() {
  local folder="$work/无响应" code=0 started elapsed
  register_stand_in hang Word.Application
  started=$(date +%s)
  convert_with_cli "$folder" 2> "$work/hang.err" || code=$?
  elapsed=$(( $(date +%s) - started ))
  cat "$work/hang.err"; echo "$elapsed 秒"
  [ "$code" -ne 0 ] && grep -q "120 秒" "$work/hang.err" && [ -f "$folder/旧 文档.doc" ] \
    && [ "$elapsed" -ge 115 ] && [ "$elapsed" -lt 200 ]
}

# With no word processor registered, a .docx renamed .doc among the forms is written as its
# .docx, the .doc goes, and the summary takes it as one more form.
renamed_docx_needs_no_word_processor() {
  local folder="$work/改名 文档" code=0
  register_stand_in ok
  mkdir -p "$folder"
  cp "$root"/examples/forms/*.docx "$folder/"
  cp "$folder/报名表_李娜.docx" "$folder/改名 报名表.doc"
  timeout 300 wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/renamed.out" 2> "$work/renamed.err" || code=$?
  cat "$work/renamed.out" "$work/renamed.err"
  [ "$code" -eq 1 ] && grep -q "7 个文档, 1 个出错" "$work/renamed.out" && [ -f "$folder/改名 报名表.docx" ] \
    && [ ! -e "$folder/改名 报名表.doc" ]
}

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
# folders are shown with one separator after the drive).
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
  grep -q "6 个文档, 1 个出错 (见 E:/error.txt)" "$work/spelling/root.out" && grep -q "E:/_cate/类别1" "$work/spelling/root.out" \
    && [ -d "$w/_cate/类别1" ] && ! grep -q "E://" "$work/spelling/root.out"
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
  wait "$holder"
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

# While a run waits for Word to end before it deletes a converted .doc, a second run on the
# same folder is refused at once; once the first has ended, the folder is free again.
second_run_on_a_folder_is_refused() {
  local folder="$work/同一 文件夹" code=0 first started elapsed
  register_stand_in linger Word.Application
  mkdir -p "$folder"
  cp "$root"/examples/forms/*.docx "$folder/"
  echo "doc" > "$folder/旧 文档.doc"
  timeout 300 wine "$package/formsift-cli.exe" classify "$(win "$folder")" > "$work/first.out" 2>&1 &
  first=$!
  sleep 10
  started=$(date +%s)
  wine "$package/formsift-cli.exe" classify "$(win "$folder")" > "$work/second.err" 2>&1 || code=$?
  elapsed=$(( $(date +%s) - started ))
  cat "$work/second.err"; echo "$elapsed 秒"
  wait "$first" || true
  cat "$work/first.out"
  [ "$code" -eq 2 ] && grep -q "另一个 Formsift 正在处理这个文件夹" "$work/second.err" && [ "$elapsed" -lt 10 ] \
    && grep -q "保留 .doc 文件" "$work/first.out" || return 1
  # Once the first run has ended, and its Word with it, the folder is free again.
  pkill -f word-stand-in.exe || true
  register_stand_in ok Word.Application
  wine "$package/formsift-cli.exe" classify "$(win "$folder")" > /dev/null && [ ! -e "$folder/旧 文档.doc" ]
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
  local version
  version=$(sed -n 's/^project(Formsift VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  python3 "$here/pe_resources.py" "$version" "$package/formsift.exe" "$package/formsift-cli.exe"
}

# Windows' own unzipper reads the Chinese names as UTF-8 by their flag; 说明.txt is the notes
# in UTF-8 with a BOM and CRLF lines.
zip_reads_on_windows() {
  python3 - "$winbuild/Formsift-windows-x64.zip" "$root/packaging/windows/README.txt" <<'PY'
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
check folder_at_the_result_is_refused folder_at_the_result_is_refused
check held_result_is_refused_at_once held_result_is_refused_at_once
check unsaved_workbook_is_shown unsaved_workbook_is_shown
check template_is_no_document_under_another_spelling template_is_no_document_under_another_spelling
check wait_for_word_keeps_then_deletes wait_for_word_keeps_then_deletes
check word_converts_through_com converts_through Word.Application Word
check wps_converts_where_word_is_missing converts_through KWPS.Application WPS
check failing_open_is_one_failed_document failing_open_is_one_failed_document
check failing_save_keeps_the_doc failing_save_keeps_the_doc
check no_word_processor_names_those_tried no_word_processor_names_those_tried
check renamed_docx_needs_no_word_processor renamed_docx_needs_no_word_processor
check hanging_word_is_cut_off hanging_word_is_cut_off
check second_run_on_a_folder_is_refused second_run_on_a_folder_is_refused
check programs_carry_their_resources programs_carry_their_resources
check zip_reads_on_windows zip_reads_on_windows
check shipped_binaries_are_stripped shipped_binaries_are_stripped
check icon_loads icon_loads
check window_opens window_opens
[ "$failures" -eq 0 ]
