#pragma once

#include "core/project/colornames.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vintrel {

class MenuTree;

// The values of the page "Allgemeines" as the generator reads them, named after their controls. A Standard
// flag that is set keeps its values out of the page. Sizes are spin values: 0 or less means not set.
// The defaults are the window's initial values.
struct PageSettings {
    bool titlestandard = true;
    QString titlename;

    bool linkstandard = true;
    bool linku = true;
    std::int32_t Panel3 = clBlue; // link colour
    bool vlinkstandard = true;
    bool vlinku = true;
    std::int32_t Panel4 = clPurple; // visited link colour
    bool alinkstandard = true;
    bool alinku = true;
    std::int32_t Panel5 = clRed; // active link colour
    bool hoverstandard = true;
    bool hoveru = true;
    std::int32_t Panel6 = clRed; // hover link colour

    bool upointstandard = true;
    int ufontsize = 0;
    int leftmar = 0;

    bool picstandard = true;
    QString picfile;
    bool bgroundstandard = true;
    std::int32_t Panel2 = clWhite; // background colour
    bool fontColorstandard = true;
    std::int32_t Panel1 = clBlack; // text colour

    bool fontstandard = true;
    QString cbfont;
    QString cbfont2;
    int fontsize = 0;
};

// Red, green and blue as six upper-case hex digits; the highest byte is ignored.
QString colortohtml(std::int32_t color);

// Appends the page for the menu to `lines`: record line i describes the tree's node at absolute index i.
// Returns false when the records outnumber the menu items: `lines` then ends with the last entry that had an
// item, hide lines in place but without the page end, and the caller raises "Ungültiger Index".
[[nodiscard]] bool appendPage(const PageSettings& settings, const MenuTree& tree, const QStringList& records,
                              QStringList& lines);

} // namespace vintrel
