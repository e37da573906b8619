// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a page from a project document, for the browser test: a plain item, two items with sub-items and
// settings that show in the browser; or, with "names", items whose names hold the characters that the page's
// quotes and script must survive.
//   writepage <output file> [names]
#include "core/error.h"
#include "core/page/pagesink.h"
#include "core/project/project.h"
#include "core/safefile.h"
#include "projectoutline.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace vintrel;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool names = argc == 3 && qstrcmp(argv[2], "names") == 0;
    if (argc != 2 && !names) {
        std::fprintf(stderr, "usage: writepage <output file> [names]\n");
        return 2;
    }
    Project project;
    const QString outline =
        names
            ? QStringLiteral("Tom's;;;0(Eins;eins.htm;;0),Say \"hi\";;;0(Zwei;zwei.htm;;0),a\\b;;;0(Drei;drei.htm;;0),"
                             "x</script>y;;;0(Vier;vier.htm;;0),"
                             "Tipps & Tricks;;;0(Fünf;fuenf.htm?a=\"1\";_self;0),Ende;e\"nde.htm;;0")
            : QStringLiteral("Start;start.htm;;0,Produkte;;;0(Räder;raeder.htm;;0,Rahmen;rahmen.htm;_blank;0),"
                             "Über uns;;;0(Team;team.htm;;0),Kontakt;kontakt.htm;;0");
    setMenu(project, outline);

    const auto set = [&project](auto member, const SettingValue& value) {
        project.editSetting(settingRow(member), value);
    };
    set(&PageSettings::title, QStringLiteral("Fahrräder"));
    // A family name in CSS quotes stands inside the body's style attribute.
    set(&PageSettings::font, names ? QStringLiteral("\"Liberation Sans\"") : QStringLiteral("Liberation Sans"));
    set(&PageSettings::fontSize, std::int32_t(16));
    set(&PageSettings::subItemFontSize, std::int32_t(13));
    set(&PageSettings::subItemLeftMargin, std::int32_t(24));
    set(&PageSettings::backgroundColor, std::int32_t(0x00E6F0FA));
    set(&PageSettings::hoverLinkColor, std::int32_t(0x000060C0));
    for (bool PageSettings::*flag :
         {&PageSettings::titleStandard, &PageSettings::fontStandard, &PageSettings::subItemStandard,
          &PageSettings::backgroundColorStandard, &PageSettings::hoverLinkStandard, &PageSettings::linkStandard})
        set(flag, false);
    set(&PageSettings::linkUnderlined, false);

    QByteArray page;
    Windows1252Sink sink([&page](QByteArrayView bytes) { page.append(bytes); });
    if (!project.writePage(sink)) {
        std::fprintf(stderr, "the page stops short\n");
        return 1;
    }
    sink.flush();
    const QString path = QString::fromLocal8Bit(argv[1]);
    try {
        writeFileSafely(path, page, streamMessages(path));
    } catch (const Error& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
