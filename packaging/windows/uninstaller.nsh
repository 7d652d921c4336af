; The uninstaller's part of the installer, included by NSIS.template.in:
; its scope from where it lies, the check that nothing is in use, and the
; removal of the installed files alone. Read as UTF-8 (the
; include says so), for the umlauts.

; Where the entry for all users names this folder, the installation is for
; all users, and removing it needs administrator rights: without them the
; uninstaller starts itself again with them (Windows asks) and reports how
; that ended. Else, where the per-user entry names it, per user. Else no
; entry is this installation's, and only its files go.
Function un.onInit
  !insertmacro GameRuns $INSTDIR $R0
  ${If} $R0 == 1
    MessageBox MB_ICONSTOP "${RUNNING_TEXT}" /SD IDOK
    SetErrorLevel 32
    Quit
  ${EndIf}
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  !insertmacro SameFolder $R0 $INSTDIR $OwnsEntry
  ${If} $OwnsEntry == 1
    SetShellVarContext all
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      Call un.RunAsAdministrator
    ${EndIf}
  ${Else}
    SetShellVarContext current
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    !insertmacro SameFolder $R0 $INSTDIR $OwnsEntry
  ${EndIf}
FunctionEnd

; Runs this uninstaller again with administrator rights and quits with 0
; where the entry for all users is gone after it, else with an error.
Function un.RunAsAdministrator
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/Erhoben" $R1
  ${IfNot} ${Errors}
    ; Started with the rights already, and still without them.
    MessageBox MB_ICONSTOP "Wendescheibe ist für alle Benutzer installiert; es zu entfernen braucht Administratorrechte." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  ClearErrors
  ExecShellWait "runas" "$EXEPATH" '$R0 /Erhoben _?=$INSTDIR'
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "Ohne Administratorrechte bleibt Wendescheibe installiert: Es ist für alle Benutzer installiert." /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
  ClearErrors
  ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${Errors}
    SetErrorLevel 0
  ${Else}
    SetErrorLevel 1
  ${EndIf}
  Quit
FunctionEnd

; Adds NAME to $Tally where it cannot be opened for writing: in use by a
; program that keeps others out, or write-protected. Uses $R9.
!macro CheckFree NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
    ClearErrors
    FileOpen $R9 "$INSTDIR\${NAME}" a
    ${If} ${Errors}
      StrCpy $Tally "$Tally ${NAME}"
    ${Else}
      FileClose $R9
    ${EndIf}
  ${EndIf}
!macroend

!macro RemoveFile NAME
  ClearErrors
  Delete "$INSTDIR\${NAME}"
  ${If} ${Errors}
    StrCpy $Tally "$Tally ${NAME}"
  ${EndIf}
!macroend

Section "Uninstall"
  ; Nothing goes while any file cannot: a file in use stops it here.
  StrCpy $Tally ""
  !insertmacro InstalledFiles CheckFree
  ${If} $Tally != ""
    MessageBox MB_ICONSTOP "Diese Dateien in $INSTDIR sind in Gebrauch oder schreibgeschützt:$Tally. Es wurde nichts entfernt; bitte schließen Sie, was sie verwendet, und versuchen Sie es erneut." /SD IDOK
    SetErrorLevel 32
    Abort
  ${EndIf}
  ; The program first: while it runs, Windows refuses to delete it, and
  ; then nothing has changed yet.
  ClearErrors
  Delete "$INSTDIR\${PROGRAM}"
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "${RUNNING_TEXT}" /SD IDOK
    SetErrorLevel 32
    Abort
  ${EndIf}
  StrCpy $Tally ""
  !insertmacro InstalledFiles RemoveFile
  ; Started with _?= (as installing again does it), the uninstaller runs
  ; from the folder itself and cannot remove itself: the installer that
  ; started it does.
  !insertmacro SameFolder $EXEDIR $INSTDIR $R0
  ${If} $R0 == 0
    !insertmacro RemoveFile "${UNINSTALLER}"
  ${EndIf}
  ; The entry and the shortcut stay while any installed file does.
  ${If} $Tally != ""
    MessageBox MB_ICONSTOP "Diese Dateien in $INSTDIR ließen sich nicht entfernen:$Tally. Wendescheibe bleibt eingetragen; bitte versuchen Sie es erneut." /SD IDOK
    ; ERROR_ACCESS_DENIED
    SetErrorLevel 5
    Abort
  ${EndIf}
  ; Only where nothing else is in it.
  RMDir "$INSTDIR"
  ${If} $OwnsEntry == 1
    Delete "${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
