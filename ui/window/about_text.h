// The text of "Über": the program, its version, and where its licence, its
// read-me and, where one comes with it, its source lie.
#pragma once

#include <QString>

// The three lines of "Über" for the program in programFolder. The Windows
// zip and installer hold the source and README.txt beside the program; an
// installed Debian program (…/games/wendescheibe) has its licence and
// README.md in …/share/doc/wendescheibe and no source; a program built from
// the source runs beside it.
QString AboutText(const QString& programFolder);
