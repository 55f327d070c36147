; The Windows setup of the AQ7316 Logger, made by tools/windows.sh:
;   makensis -DVERSION=1.1 -DSOURCE=<portable folder> -DFILES=<uninstall list> -DOUTFILE=<setup.exe> installer.nsi
; It installs the portable folder under Program Files for all users, adds a
; Start-menu entry and the uninstaller to Apps & features, and leaves the
; installation marker that makes the program keep its settings and history
; in each user's own folders (%APPDATA%, %LOCALAPPDATA%). Uninstalling
; removes the program's files only: every user's settings and history stay.
; A 64-bit setup for a 64-bit program: it needs no 32-bit Windows layer
; (nor Wine's), and sees the 64-bit registry and Program Files.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "AQ7316 Logger"
!define EXE "aq7316-logger.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\AQ7316Logger"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APP}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "${APP} ${VERSION}"

!include "MUI2.nsh"

!define MUI_ICON "${CMAKE_SOURCE}\packaging\windows\aq7316-logger.ico"
!define MUI_UNICON "${CMAKE_SOURCE}\packaging\windows\aq7316-logger.ico"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "AQ7316 Logger developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "AQ7316 Logger developers"

Section "Install"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  FileOpen $0 "$INSTDIR\installation.txt" w
  FileWrite $0 "${APP} ${VERSION}, installed by its setup.$\r$\n"
  FileWrite $0 "Settings are kept in %APPDATA%\aq7316-logger, history and runtime log in %LOCALAPPDATA%\aq7316-logger.$\r$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "AQ7316 Logger developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${APP}.lnk"
  ; Only what the setup put there, so a folder the user chose that holds
  ; other files keeps them; the users' settings and history stay as well.
  !include "${FILES}"
  Delete "$INSTDIR\installation.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
