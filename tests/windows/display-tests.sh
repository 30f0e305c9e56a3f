# The Wine tests of the window on a Chinese system and on a scaled display, sourced by
# run-wine-tests.sh, whose helpers and folders ($work, $package) they use.

# On a Chinese system Qt's own buttons read Chinese, from the translations packed beside the
# programs; on the English system of the other tests they stay English.
qt_texts_follow_a_chinese_system() {
  local chinese english
  # Wine takes the system's locale from the Unix one, which must exist for it to read the
  # folder's Chinese name: made here, in a folder of the test's own.
  mkdir -p "$work/locales"
  localedef -i zh_CN -f UTF-8 "$work/locales/zh_CN.UTF-8"
  chinese=$(cd "$package" && LOCPATH="$work/locales" LC_ALL=zh_CN.UTF-8 wine ./qt-texts-probe.exe | tr -d '\r')
  english=$(cd "$package" && wine ./qt-texts-probe.exe | tr -d '\r')
  echo "中文系统: $chinese; 英文系统: $english"
  [ "$chinese" = "zh_CN 确定 取消" ] && [ "$english" = "en_US OK Cancel" ]
}

# The width and height of the window titled Formsift, as the display draws it.
window_size() {
  xwininfo -name Formsift | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'
}

# At 150 % and 200 % display scaling (Windows' 144 and 192 dots per inch) the window is drawn
# that much larger than at 100 %, geometry and all, so that no text outgrows its widget.
window_scales_with_the_display() {
  local dpi size expected window shown
  trap "wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t REG_DWORD /d 96 /f > /dev/null" EXIT
  for dpi in 144 192; do
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f > /dev/null
    (cd "$package" && exec wine ./formsift.exe) > "$work/scaled-$dpi.out" 2>&1 &
    window=$!
    shown=no
    for _ in $(seq 60); do
      if xwininfo -name Formsift > /dev/null 2>&1; then shown=yes; break; fi
      sleep 0.5
    done
    sleep 1
    size=$(window_size)
    wineserver -k 2>/dev/null || true
    wait "$window" 2>/dev/null || true
    [ "$shown" = yes ] || { echo "$dpi dpi: 窗口没有出现"; return 1; }
    expected="$((540 * dpi / 96))x$((630 * dpi / 96))"
    echo "$dpi dpi: $size (应为 $expected)"
    [ "$size" = "$expected" ] || return 1
  done
}
