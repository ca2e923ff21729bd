; The installer, made by Debian's makensis from the zip's folder (cmake/WindowsInstaller.cmake):
;   makensis -DVERSION=1.2.3 -DFOLDER=<koromu folder> -DICON=<koromu.ico> -DOUTFILE=<setup.exe> koromu.nsi
; It installs for the current user without administrator rights, into
; %LOCALAPPDATA%\Programs\koromu, with a Start-menu entry and an entry in the installed apps; it
; marks the folder as installed (koromu.installed), so the game keeps its progress in
; %APPDATA%\koromu\, which uninstalling leaves alone. No file is associated with the game.
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\koromu"
!define SHORTCUT "$SMPROGRAMS\ころむころむ.lnk"

Name "ころむころむ" "koromu"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\koromu"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "koromu ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "ころむころむ"
VIAddVersionKey /LANG=0 "FileDescription" "ころむころむ setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\koromu.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; Japanese first: the language of the user's Windows chooses, else the first.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

Section
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${FOLDER}\koromu.exe"
  File "${FOLDER}\koromu-cli.exe"
  File "${FOLDER}\README.txt"
  File /r "${FOLDER}\Dat"
  File /r "${FOLDER}\fonts"
  File /r "${FOLDER}\licenses"
  FileOpen $0 "$INSTDIR\koromu.installed" w
  FileWrite $0 "Installed: the progress is kept in %APPDATA%\koromu\.$\n"
  FileClose $0
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "${SHORTCUT}" "$INSTDIR\koromu.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ころむころむ"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "koromu"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\koromu.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; What the installer put there, and nothing else: the folder goes once it is empty, and the
; progress in %APPDATA%\koromu\ stays.
Section "Uninstall"
  SetShellVarContext current
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\koromu.exe"
  Delete "$INSTDIR\koromu-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\koromu.installed"
  RMDir /r "$INSTDIR\Dat"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
