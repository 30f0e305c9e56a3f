; The Windows installer: the programs and everything they load, the folder the zip holds, into
; one folder (by default under Program Files), a shortcut to the window in the Start menu and on
; the desktop, and an uninstaller that Apps and Features lists. Made by scripts/build-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DFILES=installer-files.nsh -DOUTFILE=setup.exe formsift.nsi
; VERSION is the project's version, FILES the lists installer-files.py wrote from the staged folder.
Unicode true
; The programs are 64-bit, and so is the installer, which therefore starts on 64-bit Windows only.
Target amd64-unicode

!include MUI2.nsh
!include LogicLib.nsh
!include "${FILES}"

!define NAME "Formsift 表格汇总"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Formsift"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${NAME}.lnk"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Formsift"
; An earlier copy's folder is offered, so that installing again replaces it where it is. The
; installer is 64-bit, so this reads the 64-bit view of the registry, as everything below does.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" InstallLocation
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Formsift ${VERSION}"
; What Windows is told about the installer, as about both programs: long paths, sharp text on
; every monitor, the Windows versions it is made for.
ManifestSupportedOS all
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
ManifestLongPathAware true

!define MUI_ICON "Trans.ico"
!define MUI_UNICON "Trans.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "Formsift"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "Formsift 开发者"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© 2026 Formsift 开发者"

; Shortcuts and the registry entry are for every user of the machine, in the 64-bit view.
!macro FORMSIFT_CONTEXT
  SetShellVarContext all
  SetRegView 64
!macroend

Function .onInit
  !insertmacro FORMSIFT_CONTEXT
FunctionEnd

Function un.onInit
  !insertmacro FORMSIFT_CONTEXT
FunctionEnd

; An earlier copy, wherever it was installed, is removed by its own uninstaller, which knows its
; files, before this one's are put in place; a user's own files in its folder stay.
Function RemoveEarlierCopy
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" InstallLocation
  ${If} $0 == ""
  ${OrIfNot} ${FileExists} "$0\${UNINSTALLER}"
    Return
  ${EndIf}
  DetailPrint "卸载先前安装的 Formsift：$0"
  ClearErrors
  ExecWait '"$0\${UNINSTALLER}" /S _?=$0' $1
  ${If} ${Errors}
  ${OrIf} $1 != 0
    Abort "无法卸载先前安装的 Formsift（$0\${UNINSTALLER}，退出代码 $1）"
  ${EndIf}
  ; Run in place, the earlier uninstaller cannot delete itself.
  Delete "$0\${UNINSTALLER}"
  RMDir "$0"
FunctionEnd

Section
  Call RemoveEarlierCopy
  !insertmacro FORMSIFT_INSTALL_FILES
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; A shortcut's working folder is the folder last set as output: the window loads its icon
  ; Trans.ico from its working folder.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\formsift.exe" "" "$INSTDIR\formsift.exe" 0
  CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\formsift.exe" "" "$INSTDIR\formsift.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayName "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayVersion "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" Publisher "Formsift 开发者"
  WriteRegStr HKLM "${UNINSTALL_KEY}" DisplayIcon "$INSTDIR\formsift.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" InstallLocation "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" UninstallString '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" QuietUninstallString '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" EstimatedSize ${FORMSIFT_SIZE_KB}
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoModify 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" NoRepair 1
SectionEnd

Section Uninstall
  !insertmacro FORMSIFT_REMOVE_FILES
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${SHORTCUT}"
  Delete "$DESKTOP\${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
