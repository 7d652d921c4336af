; The uninstaller's part of the installer, included by NSIS.template.in:
; its scope from where it lies, the check that nothing is in use, the
; removal of the installed files alone, and then of itself and of the
; folders that installing made. Read as UTF-8 (the include says so), for
; the umlauts.

; Where the entry for all users names this folder, the installation is for
; all users, and removing it needs administrator rights: without them the
; uninstaller starts itself again with them (Windows asks) and reports how
; that ended. Else, where the per-user entry names it, per user. Else no
; entry is this installation's, and only its files go.
Function un.onInit
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/Aufraeumen" $R1
  ${IfNot} ${Errors}
    Call un.CleanUp
  ${EndIf}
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
  ${If} $OwnsEntry == 1
    ReadRegStr $CreatedTop SHCTX "${UNINSTALL_KEY}" "CreatedFolder"
  ${EndIf}
FunctionEnd

; Started in its folder (with _?=, as the entry's commands and installing
; again start it), the uninstaller cannot remove its own file while it
; runs: once done, it starts a copy of itself from a fresh temporary
; folder, which removes the file and the folders as soon as the uninstaller
; has ended, and ends without a window.
Function un.StartCleanUp
  ClearErrors
  GetTempFileName $R0
  Delete $R0
  CreateDirectory $R0
  CopyFiles /SILENT /FILESONLY "$EXEPATH" "$R0\${UNINSTALLER}"
  StrCpy $R1 ""
  ${If} $CreatedTop != ""
    StrCpy $R1 ' /Bis="$CreatedTop"'
  ${EndIf}
  Exec '"$R0\${UNINSTALLER}" /S /Aufraeumen$R1 _?=$INSTDIR'
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "Wendescheibe ist entfernt, nur das Deinstallationsprogramm bleibt in $INSTDIR; Sie können den Ordner löschen." /SD IDOK
    SetErrorLevel 5
  ${EndIf}
FunctionEnd

; The copy's work: waits up to a minute for the uninstaller's file to be
; free, removes it and the folders, and quits. Windows removes the copy
; itself when it restarts next, as it does NSIS's own copy of an
; uninstaller.
Function un.CleanUp
  ${GetOptions} $R0 "/Bis=" $CreatedTop
  StrCpy $R1 0
  ${DoWhile} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    Delete "$INSTDIR\${UNINSTALLER}"
    IntOp $R1 $R1 + 1
    ${IfThen} $R1 > 600 ${|} ${Break} ${|}
    Sleep 100
  ${Loop}
  !insertmacro RemoveFolderChain $INSTDIR $CreatedTop
  Delete /REBOOTOK "$EXEPATH"
  RMDir /REBOOTOK "$EXEDIR"
  SetErrorLevel 0
  Quit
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

; Started plainly, this is NSIS's copy of the uninstaller in a folder
; "~nsu….tmp" in the temporary folder, which NSIS has Windows remove at the
; next restart; the folder goes with it.
Function un.RemoveNsisCopy
  ${GetFileName} $EXEDIR $R1
  StrCpy $R1 $R1 4
  ${If} $R1 == "~nsu"
    Delete /REBOOTOK "$EXEPATH"
    RMDir /REBOOTOK "$EXEDIR"
  ${EndIf}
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
  ; Started in its folder, the uninstaller removes its own file afterwards.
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
  ${If} $OwnsEntry == 1
    ClearErrors
    ${If} ${FileExists} "${SHORTCUT}"
      Delete "${SHORTCUT}"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ${If} ${Errors}
      MessageBox MB_ICONSTOP "Die Dateien sind entfernt, aber der Eintrag im Startmenü oder unter „Apps & Features“ ließ sich nicht entfernen; bitte versuchen Sie es erneut." /SD IDOK
      SetErrorLevel 5
      Abort
    ${EndIf}
  ${EndIf}
  ; Installing again removes this uninstaller and the folders itself
  ; (/Ersetzt), since it puts its own files there.
  ${GetParameters} $R1
  ClearErrors
  ${GetOptions} $R1 "/Ersetzt" $R2
  ${If} $R0 == 0
    !insertmacro RemoveFolderChain $INSTDIR $CreatedTop
    Call un.RemoveNsisCopy
  ${ElseIf} ${Errors}
    Call un.StartCleanUp
  ${EndIf}
SectionEnd
