// The pictures are XPM files, which are C source: they are compiled in and
// decoded by Qt's own XPM reader. Loading them as files would make Qt scan
// its image format plug-ins at start-up, which costs time and memory.
#include "ui/pictures/pictures.h"

#include <QPixmap>

namespace {

#include "ui/pictures/glyph_neu.xpm"
#include "ui/pictures/glyph_zieh.xpm"
#include "ui/pictures/list0_cross.xpm"
#include "ui/pictures/list1_plus.xpm"
#include "ui/pictures/list2_help.xpm"
#include "ui/pictures/list3_info.xpm"
#include "ui/pictures/list4_monitor.xpm"
#include "ui/pictures/list5_binoculars.xpm"
#include "ui/pictures/list6_floppy.xpm"
#include "ui/pictures/list7_folder.xpm"
#include "ui/pictures/list8_warning.xpm"
#include "ui/pictures/list9_cabinet.xpm"
#include "ui/pictures/wendescheibe.xpm"

QIcon FromXpm(const char* const* xpm) {
    return QIcon(QPixmap(xpm));
}

} // namespace

QIcon ProgramIcon() {
    return FromXpm(wendescheibe_xpm);
}

std::vector<QIcon> ImageListPictures() {
    return {
        FromXpm(list0_cross_xpm),   FromXpm(list1_plus_xpm),    FromXpm(list2_help_xpm),
        FromXpm(list3_info_xpm),    FromXpm(list4_monitor_xpm), FromXpm(list5_binoculars_xpm),
        FromXpm(list6_floppy_xpm),  FromXpm(list7_folder_xpm),  FromXpm(list8_warning_xpm),
        FromXpm(list9_cabinet_xpm),
    };
}

QIcon NeuGlyph() {
    return FromXpm(glyph_neu_xpm);
}

QIcon ZiehGlyph() {
    return FromXpm(glyph_zieh_xpm);
}
