; The installer's steps that replace an earlier installation without
; losing it, included by NSIS.template.in: the new files are written
; beside it under names of their own, and take their names only once it is
; gone; a failure before that removes what was written. Read as UTF-8 (the
; include says so), for the umlauts.

; Stops the installation where the game runs from FOLDER, before anything
; has changed.
!macro StopWhileGameRuns FOLDER
  !insertmacro GameRuns "${FOLDER}" $R0
  ${If} $R0 == 1
    MessageBox MB_ICONSTOP "${RUNNING_TEXT}" /SD IDOK
    ; ERROR_SHARING_VIOLATION
    SetErrorLevel 32
    Abort
  ${EndIf}
!macroend

; Stops the installation with TEXT and ERROR_INSTALL_FAILURE; .onInstFailed
; removes what it wrote as long as the earlier installation is whole.
!macro FailInstall TEXT
  MessageBox MB_ICONSTOP "${TEXT}" /SD IDOK
  SetErrorLevel 1603
  Abort
!macroend

; Sets $R7 to the scope argument and $R6 to the topmost folder that
; installing created, both from the entry that names FOLDER; empty where
; neither entry names it.
!macro ReadEntryOf FOLDER
  StrCpy $R7 ""
  StrCpy $R6 ""
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  !insertmacro SameFolder $R0 "${FOLDER}" $R1
  ${If} $R1 == 1
    StrCpy $R7 " /AllUsers"
    ReadRegStr $R6 HKLM "${UNINSTALL_KEY}" "CreatedFolder"
  ${Else}
    ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    !insertmacro SameFolder $R0 "${FOLDER}" $R1
    ${If} $R1 == 1
      ReadRegStr $R6 HKCU "${UNINSTALL_KEY}" "CreatedFolder"
    ${EndIf}
  ${EndIf}
!macroend

; Removes the installation in the folder on the stack by its own
; uninstaller, which knows its files, with the scope of the entry that
; names it (an earlier release takes that from its command line). _?=
; keeps it in its folder and makes installing wait for it; /Ersetzt leaves
; its file and its folders to this installer. Stops the installation where
; it fails.
Function RemoveEarlier
  Exch $R3
  ${If} $R3 != ""
  ${AndIf} ${FileExists} "$R3\${UNINSTALLER}"
    DetailPrint "Entferne die frühere Installation in $R3"
    !insertmacro ReadEntryOf $R3
    ClearErrors
    ExecWait '"$R3\${UNINSTALLER}" /S$R7 /Ersetzt _?=$R3' $R4
    ${If} ${Errors}
      StrCpy $R4 1
    ${EndIf}
    ${If} $R4 != 0
      MessageBox MB_ICONSTOP "Die frühere Installation in $R3 ließ sich nicht entfernen (Fehler $R4), daher bricht die Installation ab; sie bleibt, wie sie war." /SD IDOK
      SetErrorLevel $R4
      Abort
    ${EndIf}
    Delete "$R3\${UNINSTALLER}"
    !insertmacro SameFolder $R3 $INSTDIR $R0
    ${If} $R0 == 0
      !insertmacro RemoveFolderChain $R3 $R6
    ${EndIf}
  ${EndIf}
  Pop $R3
FunctionEnd

; The new files go in beside the earlier installation under names of
; their own, and take their names only once that is gone.
!macro StageFile NAME
  File "/oname=$INSTDIR\${NAME}${STAGED}" "${INST_DIR}/${NAME}"
!macroend

!macro RemoveStaged NAME
  Delete "$INSTDIR\${NAME}${STAGED}"
!macroend

; Adds NAME to $R5 where it cannot take its name.
!macro Unstage NAME
  ClearErrors
  Delete "$INSTDIR\${NAME}"
  Rename "$INSTDIR\${NAME}${STAGED}" "$INSTDIR\${NAME}"
  ${If} ${Errors}
    StrCpy $R5 "$R5 ${NAME}"
  ${EndIf}
!macroend

!macro CountSize NAME
  FileOpen $R0 "$INSTDIR\${NAME}" r
  FileSeek $R0 0 END $R1
  FileClose $R0
  IntOp $Tally $Tally + $R1
!macroend

; A file that could not be written ends the installation here (NSIS's own
; message asks to retry or cancel; silently it cancels), as does every
; failure below while the earlier installation is whole: what was written
; goes, the folders made with it too.
Function .onInstFailed
  GetErrorLevel $R0
  ${If} $R0 == -1
    SetErrorLevel 1603
  ${EndIf}
  ${If} $Staged == 1
    !insertmacro InstalledFiles RemoveStaged
    !insertmacro RemoveStaged "${UNINSTALLER}"
    ${If} $CreatedTop != ""
      !insertmacro RemoveFolderChain $INSTDIR $CreatedTop
    ${EndIf}
  ${EndIf}
FunctionEnd
