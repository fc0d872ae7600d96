; The Windows installer of ZEL10PROG. The target windows-installer
; (packaging/windows/CMakeLists.txt) runs makensis with:
;   VERSION       the program's version, "9.52"
;   VERSION_QUAD  the same as four numbers, "9.52.0.0"
;   FILES         the folder that holds the portable programs and texts
;   OUTFILE       the installer to write
;   WINDOW        defined when the build has the window program zel10prog.exe
; Everything goes to one folder under Program Files; only the window program
; gets a start-menu entry and the .ZEL file type, zelctl.exe is used from a
; console. The uninstaller removes what this installed, also from the
; registry; each user's settings in %APPDATA%\zel10prog stay, as a user may
; install again.

Target amd64-unicode
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "ZEL10PROG"
!define PUBLISHER "KESTRAND-Elektronik"
!define UNINSTALLER "Deinstallieren.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define PROGID "ZEL10PROG.Programm"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
; SHCNE_ASSOCCHANGED: Explorer shows the file type's new icon and program.
!define NOTIFY_ASSOCIATION "shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
ManifestDPIAware true
BrandingText "${PUBLISHER}"

; Said where the user decides: the settings stay.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${PRODUCT} wird aus dem folgenden Ordner entfernt. \
Die Einstellungen jedes Benutzers in %APPDATA%\zel10prog bleiben erhalten."
!insertmacro MUI_PAGE_LICENSE "${FILES}/LIZENZ.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

VIProductVersion "${VERSION_QUAD}"
VIFileVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_GERMAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_GERMAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_GERMAN} "FileDescription" "${PRODUCT} ${VERSION} Installation"
VIAddVersionKey /LANG=${LANG_GERMAN} "LegalCopyright" "${PUBLISHER}"

; Installed for every user of the machine: HKLM and the common start menu.
; A 64-bit installer sees the 64-bit registry and Program Files by itself.
Function .onInit
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetShellVarContext all
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  File "${FILES}/zelctl.exe"
  File "${FILES}/README.txt"
  File "${FILES}/LIZENZ.txt"
!ifdef WINDOW
  File "${FILES}/zel10prog.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\zel10prog.exe"
  WriteRegStr HKLM "Software\Classes\.ZEL" "" "${PROGID}"
  WriteRegStr HKLM "Software\Classes\${PROGID}" "" "ZEL10PROG, Programm-Datei"
  WriteRegStr HKLM "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\zel10prog.exe,0"
  WriteRegStr HKLM "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\zel10prog.exe" "%1"'
  System::Call "${NOTIFY_ASSOCIATION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\zel10prog.exe,0"
!endif
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The registry and the start menu first, the folder last: once the folder is
; gone, the uninstaller has done everything.
Section "Uninstall"
!ifdef WINDOW
  Delete "${SHORTCUT}"
  ; The extension only while it still leads here, not after another program took it.
  ReadRegStr $0 HKLM "Software\Classes\.ZEL" ""
  ${If} $0 == "${PROGID}"
    DeleteRegKey HKLM "Software\Classes\.ZEL"
  ${EndIf}
  DeleteRegKey HKLM "Software\Classes\${PROGID}"
  System::Call "${NOTIFY_ASSOCIATION}"
  Delete "$INSTDIR\zel10prog.exe"
!endif
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  Delete "$INSTDIR\zelctl.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LIZENZ.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: files of the user's own stay with their folder.
  RMDir "$INSTDIR"
SectionEnd
