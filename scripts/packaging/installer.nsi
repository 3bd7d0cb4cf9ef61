; The Windows installer: puts the VST3 bundle into the system VST3 folder, the factory presets
; where hosts look for presets shared by all users, the host program (a component on by default)
; into its own folder, and registers an uninstaller. makensis gets VERSION, BUNDLE (the bundle
; folder), PRESETS (the folder of .vstpreset files), PRESET_LIST (an include whose RemovePresets
; macro deletes each of them by name, made by scripts/package), PROGRAM (tundravox.exe), TEXTS (a
; folder with LICENSE.txt and OFL.txt), PICTURES (side.bmp, header.bmp and tundravox.ico, made by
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
; The uninstaller, the host program and the licence texts; the bundle goes where hosts look.
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
!define VST3_DIR "$COMMONFILES64\VST3"
; The VST3 folders of factory presets shared by all users: %PROGRAMDATA%\VST3 Presets\vendor\name
; ($APPDATA in the all-users context).
!define PRESETS_ROOT "$APPDATA\VST3 Presets"
!define PRESETS_DIR "${PRESETS_ROOT}\${PUBLISHER}\${PRODUCT}"
!include "${PRESET_LIST}"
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
!insertmacro MUI_PAGE_COMPONENTS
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
LangString FinishText ${LANG_ENGLISH} "${PRODUCT} is installed. Let your host rescan its plug-ins: it appears as $\"${PRODUCT}$\" by ${PUBLISHER}, category Fx.$\r$\n$\r$\nThe host program, when chosen, runs from a command prompt:$\r$\n$\"$INSTDIR\tundravox.exe$\" --help"
LangString FinishText ${LANG_SIMPCHINESE} "${PRODUCT}（冻原声）已安装。请在宿主软件中重新扫描插件：它显示为 ${PUBLISHER} 的 $\"${PRODUCT}$\"，类别 Fx。$\r$\n$\r$\n如果选了命令行工具，可以在命令提示符里运行：$\r$\n$\"$INSTDIR\tundravox.exe$\" --help"
; Short names: the components list is narrow.
LangString PluginSection ${LANG_ENGLISH} "Plug-in (VST3)"
LangString PluginSection ${LANG_SIMPCHINESE} "VST3 插件"
LangString PluginDescription ${LANG_ENGLISH} "The plug-in, in ${VST3_DIR}, where hosts look for it, and its factory presets, in ${PRESETS_DIR}, where hosts list them."
LangString PluginDescription ${LANG_SIMPCHINESE} "插件本身，装到 ${VST3_DIR}，宿主软件会在这里找到它；还有出厂预设，装到 ${PRESETS_DIR}，宿主软件会在预设菜单里列出它们。"
LangString ProgramDescription ${LANG_ENGLISH} "The host program: renders WAV files through the plug-in without a DAW, from a command prompt. Goes into $INSTDIR, not on PATH."
LangString ProgramDescription ${LANG_SIMPCHINESE} "命令行工具：不用 DAW，在命令提示符里直接用插件处理 WAV 文件。装在 $INSTDIR，不加入 PATH。"

; Whether the VST3 folder was ours to make, so that uninstalling removes only that.
Var createdVst3Folder

Section "!$(PluginSection)" PluginSection
    SectionIn RO
    SetShellVarContext all
    SetRegView 64
    ReadRegDWORD $createdVst3Folder HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder"
    ${IfNot} ${FileExists} "${VST3_DIR}\*.*"
        StrCpy $createdVst3Folder 1
    ${EndIf}
    ; Over an earlier install: its bundle goes as a whole, so no file of another version stays.
    RMDir /r "${VST3_DIR}\${BUNDLE_NAME}"
    SetOutPath "${VST3_DIR}"
    File /r "${BUNDLE}"
    SetOutPath "${PRESETS_DIR}"
    File "${PRESETS}\*.vstpreset"

    SetOutPath "$INSTDIR"
    File "${TEXTS}\LICENSE.txt"
    File "${TEXTS}\OFL.txt"
    ; An earlier install's program goes too; its own component puts it back when chosen.
    Delete "$INSTDIR\tundravox.exe"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
SectionEnd

Section "tundravox.exe" ProgramSection
    SetOutPath "$INSTDIR"
    File "${PROGRAM}"
SectionEnd

; Last, so that the size counts everything installed.
Section "-Register"
    SetRegView 64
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
    ${If} $createdVst3Folder == 1
        WriteRegDWORD HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder" 1
    ${EndIf}
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${PluginSection} $(PluginDescription)
    !insertmacro MUI_DESCRIPTION_TEXT ${ProgramSection} $(ProgramDescription)
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
    SetShellVarContext all
    SetRegView 64
    ReadRegDWORD $0 HKLM "${UNINSTALL_KEY}" "CreatedVst3Folder"
    RMDir /r "${VST3_DIR}\${BUNDLE_NAME}"
    ${If} $0 == 1
        ; Without /r: a folder that holds other plug-ins stays.
        RMDir "${VST3_DIR}"
    ${EndIf}
    ; Only the presets installed here, by name, and their folders when nothing else is in them:
    ; presets a user saved beside them stay.
    !insertmacro RemovePresets
    RMDir "${PRESETS_DIR}"
    RMDir "${PRESETS_ROOT}\${PUBLISHER}"
    RMDir "${PRESETS_ROOT}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\OFL.txt"
    Delete "$INSTDIR\tundravox.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    RMDir "$PROGRAMFILES64\${PUBLISHER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
