; The installer's and the uninstaller's checks of folders, of the running
; game and of the scope, included by NSIS.template.in. Read as UTF-8
; (the include says so), for the umlauts.

; Sets RESULT to 1 where A and B name one and the same existing folder, in
; whatever spelling (case, short names), else to 0. Uses $R8 and $R9.
!macro SameFolder A B RESULT
  StrCpy ${RESULT} 0
  ${If} "${A}" != ""
  ${AndIf} "${B}" != ""
    GetFullPathName /SHORT $R8 "${A}"
    GetFullPathName /SHORT $R9 "${B}"
    ${If} $R8 != ""
    ${AndIf} $R8 == $R9
      StrCpy ${RESULT} 1
    ${EndIf}
  ${EndIf}
!macroend

; Sets RESULT to 1 where the game in FOLDER runs: Windows opens a running
; program for reading alone, and neither deletes nor overwrites it. Uses $R9.
!macro GameRuns FOLDER RESULT
  StrCpy ${RESULT} 0
  ${If} "${FOLDER}" != ""
  ${AndIf} ${FileExists} "${FOLDER}\${PROGRAM}"
    ClearErrors
    FileOpen $R9 "${FOLDER}\${PROGRAM}" a
    ${If} ${Errors}
      StrCpy ${RESULT} 1
    ${Else}
      FileClose $R9
    ${EndIf}
  ${EndIf}
!macroend

; Chooses per user or, with /AllUsers, for all users: the shell folders
; ($SMPROGRAMS) and the registry root SHCTX follow. Stops where /AllUsers
; lacks administrator rights. Uses $R0 and $R1 alone.
!macro ChooseScope
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${If} ${Errors}
    StrCpy $ScopeArgument ""
    SetShellVarContext current
  ${Else}
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      MessageBox MB_ICONSTOP "Für alle Benutzer braucht es Administratorrechte: als Administrator starten oder ohne /AllUsers für Sie allein." /SD IDOK
      ; ERROR_ELEVATION_REQUIRED
      SetErrorLevel 740
      Quit
    ${EndIf}
    StrCpy $ScopeArgument " /AllUsers"
    SetShellVarContext all
  ${EndIf}
!macroend

; Removes FOLDER where it is empty, then each folder above it up to TOP,
; the topmost one that installing created, while each is empty. Nothing
; above FOLDER goes where TOP is empty or not above it: a folder that was
; there before installing stays. Uses $R8.
!macro RemoveFolderChain FOLDER TOP
  RMDir "${FOLDER}"
  StrCpy $R8 ""
  ${If} "${TOP}" != ""
    StrCpy $R8 "${FOLDER}"
    ${DoUntil} $R8 == "${TOP}"
      ${GetParent} $R8 $R8
      ${IfThen} $R8 == "" ${|} ${Break} ${|}
    ${Loop}
  ${EndIf}
  ${If} $R8 != ""
    StrCpy $R8 "${FOLDER}"
    ${DoUntil} $R8 == "${TOP}"
      ${GetParent} $R8 $R8
      RMDir $R8
    ${Loop}
  ${EndIf}
!macroend
