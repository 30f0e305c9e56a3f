# The Wine tests of the .doc step, sourced by run-wine-tests.sh, whose helpers and folders
# ($work, $package, $root, win) they use: Word and WPS over COM, played by a stand-in server
# registered under their ProgIDs, and the wait for Word to end before a .doc goes.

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
  kill "$word" 2>/dev/null || true
  wait "$word" 2>/dev/null || true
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
  rm -f "$work/calls.txt" "$work/calls.txt.changed"
}

# A folder with one .doc, converted by formsift-cli classify before it classifies.
convert_with_cli() {
  local folder=$1
  mkdir -p "$folder"
  echo "doc" > "$folder/旧 文档.doc"
  # A conversion that outlives its time limit by far has hung the test itself.
  timeout 300 wine "$package/formsift-cli.exe" classify "$(win "$folder")"
}

# Word saves into a part file beside the .docx (PART here), which then takes the .docx's place.
expected_calls() {
  printf '%s\n' create 'Visible=bool:false' 'DisplayAlerts=int:0' 'Documents()' \
    "Open(string:$(win "$1/旧 文档.doc"), bool:false, bool:true, bool:false, string:formsift-no-password)" \
    "SaveAs(string:$(win "$1")\\PART, int:12)" 'Close()' 'Quit()'
}

# The calls the stand-in noted, each part file of a conversion written PART.
noted_calls() {
  sed -E 's/\.formsift-part-[0-9]+-[0-9A-Za-z]{6}\.docx/PART/' "$work/calls.txt"
}

# With the stand-in registered under the ProgID $1 alone, the .doc in a folder named after
# $2 is converted with Word's calls and then deleted; no part file is left.
converts_through() {
  local folder="$work/转换 $2"
  register_stand_in ok "$1"
  convert_with_cli "$folder" || return 1
  diff <(expected_calls "$folder") <(noted_calls) || return 1
  [ -f "$folder/旧 文档.docx" ] && [ ! -e "$folder/旧 文档.doc" ] && [ -z "$(find "$folder" -name '.*')" ]
}

# The template's .doc under another letter case (模板.DOC beside 模板.docx) is not converted onto
# it: Word is not even started, the template and the .doc stay as they were, the .doc is named,
# and the summary goes on without the template among its documents.
template_named_doc_is_not_converted() {
  local folder="$work/模板 同名" code=0
  register_stand_in ok Word.Application
  mkdir -p "$folder"
  cp "$root/examples/forms/报名表_张伟.docx" "$root/examples/forms/模板.docx" "$folder/"
  echo "doc" > "$folder/模板.DOC"
  timeout 300 wine "$package/formsift-cli.exe" summary "$(win "$folder")" --template "$(win "$folder/模板.docx")" \
    > "$work/named.out" 2> "$work/named.err" || code=$?
  cat "$work/named.out" "$work/named.err"
  [ "$code" -eq 0 ] && grep -qF "保留 .doc 文件: $(win "$folder/模板.DOC"): 与模板同名，未转换" "$work/named.err" \
    && grep -q "^1 个文档, 0 个出错" "$work/named.out" && [ ! -e "$work/calls.txt" ] \
    && cmp "$root/examples/forms/模板.docx" "$folder/模板.docx" && [ "$(cat "$folder/模板.DOC")" = doc ]
}

# The stand-in converts every .doc into the examples' template. A .docx of other tables beside
# the .doc stays, and so does the .doc, named with the reason; one of the same tables is replaced
# and the .doc deleted.
existing_docx_is_replaced_only_when_it_reads_the_same() {
  local folder="$work/已有 文档" code=0
  register_stand_in ok Word.Application
  mkdir -p "$folder"
  cp "$root/examples/forms/报名表_张伟.docx" "$folder/旧 文档.docx"
  echo "doc" > "$folder/旧 文档.doc"
  timeout 300 wine "$package/formsift-cli.exe" classify "$(win "$folder")" 2> "$work/existing.err" || code=$?
  cat "$work/existing.err"
  [ "$code" -eq 1 ] && grep -qF "$(win "$folder/旧 文档.doc"): 已有内容不同的 旧 文档.docx，保留两者" "$work/existing.err" \
    && cmp "$root/examples/forms/报名表_张伟.docx" "$folder/旧 文档.docx" && [ "$(cat "$folder/旧 文档.doc")" = doc ] \
    || return 1
  rm -r "$folder/_cate"
  python3 - "$root/examples/forms/模板.docx" "$folder/旧 文档.docx" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w", zipfile.ZIP_DEFLATED) as target:
    for info in source.infolist():
        target.writestr(info, source.read(info.filename) + (b" " if info.filename == "word/document.xml" else b""))
PY
  timeout 300 wine "$package/formsift-cli.exe" classify "$(win "$folder")" > /dev/null || return 1
  cmp "$root/examples/forms/模板.docx" "$folder/旧 文档.docx" && [ ! -e "$folder/旧 文档.doc" ]
}

# A .doc that changes while Word converts it is converted again and then deleted; one that
# changes at every conversion stays, with its changes, without a .docx, named as failed.
changed_doc_is_converted_again_or_kept() {
  local folder="$work/转换中 修改" code=0
  register_stand_in change-doc-once Word.Application
  convert_with_cli "$folder/一次" > /dev/null || return 1
  [ "$(grep -c '^create$' "$work/calls.txt")" -eq 2 ] && [ -f "$folder/一次/旧 文档.docx" ] \
    && [ ! -e "$folder/一次/旧 文档.doc" ] || return 1
  register_stand_in change-doc Word.Application
  convert_with_cli "$folder/每次" 2> "$work/changed.err" || code=$?
  cat "$work/changed.err"
  [ "$code" -eq 1 ] && grep -qF "$(win "$folder/每次/旧 文档.doc"): 转换期间被修改，未删除" "$work/changed.err" \
    && [ "$(tr -d '\r' < "$folder/每次/旧 文档.doc")" = "$(printf 'doc\nchanged\nchanged')" ] \
    && [ ! -e "$folder/每次/旧 文档.docx" ]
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
  # Once the first run has ended, and its Word with it, the folder is free again. The lingering
  # stand-in is ended within this Wine prefix: a pkill would end those of other test runs too.
  wine taskkill /f /im word-stand-in.exe > /dev/null 2>&1 || true
  register_stand_in ok Word.Application
  wine "$package/formsift-cli.exe" classify "$(win "$folder")" > /dev/null && [ ! -e "$folder/旧 文档.doc" ]
}
