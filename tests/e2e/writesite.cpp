// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the menu of a project with a look of its own into the pages of a site, as a column or as a bar, for the
// browser test of that look. The look's values go to stdout as JSON, so that the test compares with them.
//   writesite <site folder> column|bar
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesettings.h"
#include "core/site/siteupdate.h"
#include "menuoutline.h"

#include <QDir>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace vintrel;

// Builds a menu tree and its record list from one outline, clears the standard flags whose values
// it sets itself, and has updateSite put menu and look into the pages. Error lines go to stderr,
// which leaves stdout to the JSON object; that object is printed even when the update failed. The
// exit code is 2 for a wrong argument count, 1 for a failed update and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("writesite <site folder> column|bar\n", stderr);
        return 2;
    }
    MenuTree tree;
    LineList records;
    // buildMenu fills the tree and returns the record lines in the same pre-order, so line i
    // belongs to item i.
    records.setLines(buildMenu(tree,
                               u"Start;index.html;;0,Verein;verein.html;;0(Geschichte;geschichte.html;;0,"
                               u"Vorstand;vorstand.html;;0),Angebote;;;0(Kurse;kurse.html;;0,Reisen;reisen.html;;0),"
                               u"Kontakt;kontakt.html;;0"_s));
    PageSettings s;
    // While a flag stays set, the standard look stands in for the value assigned below.
    s.fontStandard = s.textColorStandard = s.backgroundColorStandard = s.subItemStandard = false;
    s.linkStandard = s.visitedLinkStandard = s.activeLinkStandard = s.hoverLinkStandard = false;
    s.font = u"DejaVu Serif"_s;
    s.alternativeFont = u"serif"_s;
    s.fontSize = 18;
    // Colours hold red in the lowest byte, so 0x8B0000 further down means #00008B.
    s.textColor = 0x202020;
    s.backgroundColor = 0xF0FFFF;
    s.linkColor = 0x8B0000;
    s.linkUnderlined = false;
    s.visitedLinkColor = 0x800080;
    s.visitedLinkUnderlined = true;
    s.activeLinkColor = 0x0000A0;
    s.activeLinkUnderlined = true;
    s.hoverLinkColor = 0x004000;
    s.hoverLinkUnderlined = true;
    s.subItemFontSize = 15;
    s.subItemLeftMargin = 20;

    SiteUpdate update;
    update.siteFolder = QString::fromLocal8Bit(argv[1]);
    update.linkFolder = QDir(update.siteFolder).canonicalPath();
    // Any word but "bar" gives the column.
    update.style = qstrcmp(argv[2], "bar") == 0 ? SiteStyle::OwnHorizontal : SiteStyle::OwnVertical;
    const SiteReport report = updateSite(s, tree, records, update);
    for (const QString& line : report.errorLines())
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    // Adds the JSON quotes and the "#". The returned strings live until printf has finished, so
    // their c_str() pointers stay valid.
    const auto colour = [](std::int32_t value) { return (u"\"#"_s + htmlColor(value) + u'"').toStdString(); };
    std::printf("{\"font\": \"%s\", \"fontSize\": %d, \"text\": %s, \"background\": %s, \"link\": %s, "
                "\"linkUnderlined\": %s, \"visited\": %s, \"visitedUnderlined\": %s, \"hover\": %s, "
                "\"hoverUnderlined\": %s, \"subItemFontSize\": %d, \"subItemLeftMargin\": %d}\n",
                s.font.toStdString().c_str(), s.fontSize, colour(s.textColor).c_str(),
                colour(s.backgroundColor).c_str(), colour(s.linkColor).c_str(), s.linkUnderlined ? "true" : "false",
                colour(s.visitedLinkColor).c_str(), s.visitedLinkUnderlined ? "true" : "false",
                colour(s.hoverLinkColor).c_str(), s.hoverLinkUnderlined ? "true" : "false", s.subItemFontSize,
                s.subItemLeftMargin);
    return report.failed ? 1 : 0;
}
