// The program's pictures: its icon, the menu's image list and the glyphs of
// the two buttons.
#pragma once

#include <QIcon>

#include <vector>

QIcon ProgramIcon();
std::vector<QIcon> ImageListPictures();
QIcon NeuGlyph();
QIcon ZiehGlyph();
