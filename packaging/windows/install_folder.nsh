; The installer's choice and check of the game's folder, included by
; NSIS.template.in. Read as UTF-8 (the include says so), for the umlauts.

; Makes $INSTDIR a folder of the game's own: "Wendescheibe" is appended to a
; folder named otherwise, a drive's root or a share's included.
Function OwnFolder
  StrCpy $R0 $INSTDIR "" -1
  ${If} $R0 == "\"
    StrCpy $INSTDIR $INSTDIR -1
  ${EndIf}
  ${GetFileName} $INSTDIR $R0
  ${If} $R0 != "Wendescheibe"
    StrCpy $INSTDIR "$INSTDIR\Wendescheibe"
  ${EndIf}
FunctionEnd

; Sets $R0 to the nearest of $INSTDIR and the folders above it that exists
; (empty where none does), and $CreatedTop to the topmost of those that do
; not, which installing creates (empty where $INSTDIR exists).
Function FindExisting
  StrCpy $R0 $INSTDIR
  StrCpy $CreatedTop ""
  ${Do}
    ${If} ${FileExists} "$R0"
    ${OrIf} ${FileExists} "$R0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $CreatedTop $R0
    ${GetParent} $R0 $R0
    ${If} $R0 == ""
      ${Break}
    ${EndIf}
  ${Loop}
FunctionEnd

; The names of the files installing writes, each under its own name and
; under the name it has until the earlier installation is gone: where one
; exists, $R1 becomes 1.
!macro CheckTaken NAME
  ${If} ${FileExists} "$INSTDIR\${NAME}"
  ${OrIf} ${FileExists} "$INSTDIR\${NAME}${STAGED}"
    StrCpy $R1 1
  ${EndIf}
!macroend

; Pushes 0 where $INSTDIR may take the game: no file stands where a folder
; has to be, and the folder holds none of the files installing writes, or
; holds an earlier installation (its uninstaller beside the program, or
; beside an entry that names the folder), whose files they are. Else
; pushes the exit code of the refusal: 267 where a file stands in the way,
; 145 where files of someone else's have the names.
Function FolderIsFree
  Call FindExisting
  ${If} $R0 == ""
  ${OrIfNot} ${FileExists} "$R0\*.*"
    Push 267
    Return
  ${EndIf}
  StrCpy $R1 0
  ${If} $CreatedTop == ""
    !insertmacro InstalledFiles CheckTaken
    !insertmacro CheckTaken "${UNINSTALLER}"
  ${EndIf}
  ${If} $R1 == 0
    Push 0
    Return
  ${EndIf}
  ${IfNot} ${FileExists} "$INSTDIR\${UNINSTALLER}"
    Push 145
    Return
  ${EndIf}
  ${If} ${FileExists} "$INSTDIR\${PROGRAM}"
    Push 0
    Return
  ${EndIf}
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  !insertmacro SameFolder $R0 $INSTDIR $R1
  ReadRegStr $R0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  !insertmacro SameFolder $R0 $INSTDIR $R2
  IntOp $R1 $R1 | $R2
  ${If} $R1 == 1
    Push 0
  ${Else}
    Push 145
  ${EndIf}
FunctionEnd

!define FILE_IN_THE_WAY_TEXT "Wendescheibe lässt sich nicht nach $INSTDIR installieren: Dort, oder an einem der Ordner darüber, steht eine Datei oder nichts, wo ein Ordner sein muss. Bitte wählen Sie einen anderen Ordner; es wurde nichts verändert."
!define FOREIGN_FOLDER_TEXT "Der Ordner $INSTDIR enthält schon Dateien mit den Namen, die Wendescheibe schreibt, aber keine frühere Installation von Wendescheibe. Damit keine Ihrer Dateien überschrieben oder später gelöscht wird, installiert Wendescheibe nicht dorthin: Bitte wählen Sie einen anderen Ordner."

; Shows why $INSTDIR is refused, for the exit code on the stack.
Function ShowRefusal
  Exch $R0
  ${If} $R0 == 267
    MessageBox MB_ICONSTOP "${FILE_IN_THE_WAY_TEXT}" /SD IDOK
  ${Else}
    MessageBox MB_ICONSTOP "${FOREIGN_FOLDER_TEXT}" /SD IDOK
  ${EndIf}
  Pop $R0
FunctionEnd
