; The Windows installer: puts the VST3 bundle into the system VST3 folder and registers an
; uninstaller. makensis gets VERSION, BUNDLE (the bundle folder), TEXTS (a folder with
; LICENSE.txt and OFL.txt), PICTURES (side.bmp, header.bmp and tundravox.ico, made by
; make-installer-pictures) and OUTFILE from scripts/package.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define PRODUCT "Quorvane Tundravox"
!define PUBLISHER "ORVEN SOL"
!define BUNDLE_NAME "Quorvane Tundravox.vst3"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\QuorvaneTundravox"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The uninstaller and the licence texts; the bundle itself goes where hosts look for it.
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
!define VST3_DIR "$COMMONFILES64\VST3"
BrandingText "${PUBLISHER}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${PUBLISHER}, GNU AGPL v3"

!define MUI_ABORTWARNING
; The product's own face, taken from its editor.
!define MUI_ICON "${PICTURES}\tundravox.ico"
!define MUI_UNICON "${PICTURES}\tundravox.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURES}\side.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_BITMAP "${PICTURES}\header.bmp"
!define MUI_WELCOMEPAGE_TEXT "$(WelcomeText)"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${TEXTS}\LICENSE.txt"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one used when the system's is neither.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

LangString WelcomeText ${LANG_ENGLISH} "This installs ${PRODUCT} ${VERSION}, a VST3 vocal effect by ${PUBLISHER}, into the system's VST3 folder:$\r$\n$\r$\n${VST3_DIR}$\r$\n$\r$\nClose your audio programs before continuing."
LangString WelcomeText ${LANG_SIMPCHINESE} "即将把 ${PRODUCT}（冻原声）${VERSION} 安装到系统的 VST3 文件夹：$\r$\n$\r$\n${VST3_DIR}$\r$\n$\r$\n这是 ${PUBLISHER} 出品的 VST3 人声效果器。继续之前，请先关闭正在运行的音频软件。"
LangString FinishText ${LANG_ENGLISH} "${PRODUCT} is installed. Let your host rescan its plug-ins: it appears as $\"${PRODUCT}$\" by ${PUBLISHER}, category Fx."
LangString FinishText ${LANG_SIMPCHINESE} "${PRODUCT}（冻原声）已安装。请在宿主软件中重新扫描插件：它显示为 ${PUBLISHER} 的 $\"${PRODUCT}$\"，类别 Fx。"

Section "Install"
    SetShellVarContext all
    SetRegView 64
    ; Remember whether the VST3 folder was ours to make, so that uninstalling removes only that.
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder"
    ${IfNot} ${FileExists} "${VST3_DIR}\*.*"
        StrCpy $0 1
    ${EndIf}
    ; Over an earlier install: its bundle goes as a whole, so no file of another version stays.
    RMDir /r "${VST3_DIR}\${BUNDLE_NAME}"
    SetOutPath "${VST3_DIR}"
    File /r "${BUNDLE}"

    SetOutPath "$INSTDIR"
    File "${TEXTS}\LICENSE.txt"
    File "${TEXTS}\OFL.txt"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ${GetSize} "${VST3_DIR}\${BUNDLE_NAME}" "/S=0K" $1 $2 $3
    ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
    IntOp $1 $1 + $2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
    ; The uninstaller carries the product's icon.
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Uninstall.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /S"
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${If} $0 == 1
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder" 1
    ${EndIf}
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder"
    RMDir /r "${VST3_DIR}\${BUNDLE_NAME}"
    ${If} $0 == 1
        ; Without /r: a folder that holds other plug-ins stays.
        RMDir "${VST3_DIR}"
    ${EndIf}
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\OFL.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PUBLISHER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
