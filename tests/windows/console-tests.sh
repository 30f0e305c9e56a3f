# The Wine tests of formsift-cli on a console, sourced by run-wine-tests.sh, whose helpers and
# folders ($work, $package, example_copies, win) they use: the progress line on a console, and
# a command line quoted as PowerShell quotes a folder.

# `script` gives the program a terminal, which Wine makes its console: standard error shows
# the progress line ("汇总 6/6") and clears it before the closing lines, and no escape
# sequence reaches the terminal as text.
progress_line_shows_on_a_console() {
  example_copies console
  local w="$work/console/windows/报名 表格 样例" command
  command=$(printf '%q ' wine "$package/formsift-cli.exe" summary "$(win "$w")" --template "$(win "$w/模板.docx")")
  SHELL=/bin/bash script -qfec "$command" /dev/null > "$work/console/terminal.txt" || true
  python3 - "$work/console/terminal.txt" <<'PY'
import re, sys
shown = open(sys.argv[1], encoding="utf-8", errors="replace", newline="").read()
print(repr(shown))
plain = re.sub(r"\x1b\[[0-?]*[ -/]*[@-~]", "", shown)
progress = plain.find("汇总 6/6")
closing = plain.find("6 个文档, 1 个出错")
print("进度行:", progress, "结尾行:", closing)
garbage = "\x1b" in plain or "[K" in plain or "\u2190" in plain
print("终端上的转义文字:", garbage)
sys.exit(0 if 0 <= progress < closing and not garbage else 1)
PY
}

# PowerShell completes a folder as "…\报名 表格 样例\", whose backslash before the closing quote
# the C runtime takes for an escaped quote. Started with that exact command line, the summary
# takes the folder and the --template after it as given, and its closing line and the failed
# document's line give the paths with backslashes, one between each folder and name.
quoted_trailing_backslash_is_the_folder() {
  example_copies quoted
  local w="$work/quoted/windows/报名 表格 样例" code=0 folder
  folder=$(win "$w")
  printf '"%s" summary "%s\\" --template "%s\\模板.docx"\n' "$(win "$package/formsift-cli.exe")" "$folder" "$folder" \
    > "$work/quoted/line.txt"
  wine "$package/run-command-line.exe" "$(win "$work/quoted/line.txt")" > "$work/quoted/out.txt" 2> "$work/quoted/err.txt" \
    || code=$?
  cat "$work/quoted/line.txt" "$work/quoted/out.txt" "$work/quoted/err.txt"
  [ "$code" -eq 1 ] && [ -f "$w/result.xlsx" ] || return 1
  grep -qF "6 个文档, 1 个出错 (见 $folder\\error.txt), 结果: $folder\\result.xlsx" "$work/quoted/out.txt" || return 1
  grep -qF "$folder\\旧版报名表_赵磊.docx: " "$work/quoted/err.txt" || return 1
  ! grep -qF -e '\\' -e 'Z:/' "$work/quoted/out.txt" "$work/quoted/err.txt"
}
