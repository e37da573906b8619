// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the accessible pages of a table of projects into a folder, for the browser and checker tests: names
// holding quotes, "<", "&", "%", "\" and umlauts, duplicate names, a third level, empty links, targets, and every
// kind of page setting. One file <name>.htm a project; their names go to stdout, one a line.
//   writeaccessible <folder>
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "menuoutline.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Each row of the table pairs a menu outline with a function that adjusts the page settings. For
// each row, main builds a tree and its record lines from the outline, applies the function to
// fresh settings and streams the page through a UTF-8 sink into a file named after the row. Rows
// share no state, but the first failure ends the run and leaves the later rows unwritten.
struct Project {
    // Must be unique and usable as a file name: a second row with the same name would truncate the
    // first one's page.
    QString name;
    // Commas separate items and parentheses hold an item's children. "Rahmen;rahmen.htm;_blank;0"
    // gives name, link and target in its first three fields; a bare name such as "Start" also
    // serves.
    QString outline;
    // Called unconditionally, so a row that keeps the defaults still needs an empty lambda; an
    // empty std::function would throw.
    std::function<void(PageSettings&)> settings;
};

const Project kProjects[] = {
    {u"kurz"_s,
     u"Start;start.htm;;0,Produkte;;;0(Räder;raeder.htm;;0,Rahmen;rahmen.htm;_blank;0),"
     u"Über uns;;;0(Team;team.htm;;0),Kontakt;kontakt.htm;;0"_s,
     [](PageSettings& s) {
         s.titleStandard = s.fontStandard = s.subItemStandard = s.backgroundColorStandard = false;
         // linkStandard is cleared for linkUnderlined alone; linkColor keeps its default.
         s.hoverLinkStandard = s.linkStandard = false;
         s.title = u"Fahrräder"_s;
         s.font = u"Liberation Sans"_s;
         s.fontSize = 16;
         s.subItemFontSize = 13;
         s.subItemLeftMargin = 24;
         s.backgroundColor = 0x00FAF0E6;
         s.hoverLinkColor = 0x00A04000;
         s.linkUnderlined = false;
     }},
    {u"namen"_s,
     u"Tom's;;;0(Eins;eins.htm;;0),Say \"hi\";;;0(Zwei;zwei.htm;;0),a\\b;;;0(Drei;drei.htm;;0),"
     u"x</script>y;;;0(Vier;vier.htm;;0),Tipps & Tricks;;;0(Fünf;fuenf.htm?a=\"1\"&b=2;_self;0),"
     u"100 %;;;0(Sechs;sechs 6.htm;;0),Tom's;;;0(Eins;eins.htm;;0),Ende;e\"nde.htm;;0,"
     u"<b>fett</b> & \"Zitat\";50%.htm#a#b;;0,a\\b;ordner\\c.htm;;0"_s,
     [](PageSettings& s) {
         s.titleStandard = false;
         s.title = u"<Namen> & \"Zeichen\""_s;
     }},
    {u"ebenen"_s,
     u"A;;;0(A1;;;0(A11;a11.htm;;0,A12;;_blank;0),A2;a2.htm;_top;0(A21;a21.htm;rechts;0)),B;;;0,"
     u"C;c.htm;_blank;0(C1;;;0),D;d.htm;_BLANK;0"_s,
     [](PageSettings&) {}},
    {u"einstellungen"_s, u"Start,Über(Ü1,Ü2),Hilfe(H1)"_s,
     [](PageSettings& s) {
         s.titleStandard = s.linkStandard = s.visitedLinkStandard = s.activeLinkStandard = s.hoverLinkStandard = false;
         s.subItemStandard = s.backgroundPictureStandard = s.backgroundColorStandard = s.textColorStandard =
             s.fontStandard = false;
         s.title = u"Alle Einstellungen"_s;
         s.font = u"\"Liberation Serif\", Times"_s;
         s.alternativeFont = u"serif"_s;
         s.fontSize = 18;
         s.textColor = 0x00333333;
         s.backgroundColor = 0x00F8F8FF;
         s.linkColor = 0x00A05000;
         s.visitedLinkColor = 0x009A1B6A;
         s.activeLinkColor = 0x000000B0;
         s.hoverLinkColor = 0x00004080;
         // The four underline flags alternate, so a mix-up of neighbouring link states shows in
         // the page.
         s.linkUnderlined = true;
         s.visitedLinkUnderlined = false;
         s.activeLinkUnderlined = true;
         s.hoverLinkUnderlined = false;
         s.subItemFontSize = 14;
         s.subItemLeftMargin = 30;
         s.backgroundPicture = u"bilder\\hinter grund.gif"_s;
     }},
    {u"leer"_s, u""_s, [](PageSettings& s) { s.titleStandard = false; }},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: writeaccessible <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const Project& project : kProjects) {
        MenuTree tree;
        LineList records;
        // Tree and records must come from the same outline, as the writer fails when records
        // outnumber items.
        records.setLines(buildMenu(tree, project.outline));
        PageSettings settings;
        project.settings(settings);

        QFile file(folder.filePath(project.name + u".htm"_s));
        // Opened without the Text flag, so line ends reach the file unchanged on every platform.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(file.fileName()));
            return 1;
        }
        // The sink's callback records failure here; after one short write the && skips all further
        // writes.
        bool written = true;
        Utf8Sink sink(
            [&](QByteArrayView bytes) { written = written && file.write(bytes.data(), bytes.size()) == bytes.size(); });
        if (!writeAccessiblePage(settings, tree, records, sink)) {
            std::fprintf(stderr, "%s: more records than items\n", qPrintable(project.name));
            return 1;
        }
        // Bytes still held by the sink must reach the callback before `written` is read;
        // file.flush() then brings out errors from QFile's own buffer.
        sink.flush();
        if (!written || !file.flush()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        // Printed only after both flushes succeed, so a listed path names a fully written page.
        std::printf("%s\n", qPrintable(file.fileName()));
    }
    return 0;
}
