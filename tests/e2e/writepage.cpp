// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a page through the window's own commands, for the browser test: a plain item, two items with
// sub-items and settings that show in the browser; or, with "names", items whose names hold the characters
// that the page's quotes and script must survive.
//   writepage <output file> [names]
#include "form/dialogs.h"
#include "form/mainform.h"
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
    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, [] { return QStringList(); });
    form.start();

    const QString outline =
        names
            ? QStringLiteral("Tom's;;;0(Eins;eins.htm;;0),Say \"hi\";;;0(Zwei;zwei.htm;;0),a\\b;;;0(Drei;drei.htm;;0),"
                             "x</script>y;;;0(Vier;vier.htm;;0),"
                             "Tipps & Tricks;;;0(Fünf;fuenf.htm?a=\"1\";_self;0),Ende;e\"nde.htm;;0")
            : QStringLiteral("Start;start.htm;;0,Produkte;;;0(Räder;raeder.htm;;0,Rahmen;rahmen.htm;_blank;0),"
                             "Über uns;;;0(Team;team.htm;;0),Kontakt;kontakt.htm;;0");
    setMenu(form.project(), outline);

    form.title.setText(QStringLiteral("Fahrräder"));
    // A family name in CSS quotes stands inside the body's style attribute.
    form.font.setText(names ? QStringLiteral("\"Liberation Sans\"") : QStringLiteral("Liberation Sans"));
    form.fontSize.setText(QStringLiteral("16"));
    form.subItemFontSize.setText(QStringLiteral("13"));
    form.subItemLeftMargin.setText(QStringLiteral("24"));
    form.backgroundColor.setColor(0x00E6F0FA);
    form.hoverLinkColor.setColor(0x000060C0);
    for (CheckBox* flag : {&form.titleStandard, &form.fontStandard, &form.subItemStandard,
                           &form.backgroundColorStandard, &form.hoverLinkStandard, &form.linkStandard})
        flag->setChecked(false);
    form.linkUnderlined.setChecked(false);

    form.createSourceButton.click();
    form.outputFile.setText(QString::fromLocal8Bit(argv[1]));
    form.saveSourceButton.click();
    for (const QString& text : dialogs.shown())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return dialogs.shown().isEmpty() ? 0 : 1;
}
