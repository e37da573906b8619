// Generating the page and saving it, on the page "Quelltext".
#include "core/cp1252.h"
#include "core/error.h"
#include "core/form/tform1.h"
#include "core/page/pagegenerator.h"
#include "core/project/projectfiles.h"

using namespace Qt::StringLiterals;

namespace vintrel {

void TForm1::createsource(Control*) {
    sourcecodememo.setLines({});
    createsourcecode();
}

void TForm1::createsourcecode() {
    PageSettings s;
    s.titlestandard = titlestandard.isChecked();
    s.titlename = titlename.text();
    s.linkstandard = linkstandard.isChecked();
    s.linku = linku.isChecked();
    s.Panel3 = Panel3.color();
    s.vlinkstandard = vlinkstandard.isChecked();
    s.vlinku = vlinku.isChecked();
    s.Panel4 = Panel4.color();
    s.alinkstandard = alinkstandard.isChecked();
    s.alinku = alinku.isChecked();
    s.Panel5 = Panel5.color();
    s.hoverstandard = hoverstandard.isChecked();
    s.hoveru = hoveru.isChecked();
    s.Panel6 = Panel6.color();
    s.upointstandard = upointstandard.isChecked();
    s.ufontsize = ufontsize.value();
    s.leftmar = leftmar.value();
    s.picstandard = picstandard.isChecked();
    s.picfile = picfile.text();
    s.bgroundstandard = bgroundstandard.isChecked();
    s.Panel2 = Panel2.color();
    s.fontColorstandard = fontColorstandard.isChecked();
    s.Panel1 = Panel1.color();
    s.fontstandard = fontstandard.isChecked();
    s.cbfont = cbfont.text();
    s.cbfont2 = cbfont2.text();
    s.fontsize = fontsize.value();

    // The page is built aside and handed to the text area in one piece, also when it stops short: the lines
    // written before the error stay, as they would have appeared one by one.
    QStringList lines = sourcecodememo.lines().lines();
    const bool complete = appendPage(s, m_menuTree, records().lines(), lines);
    sourcecodememo.setLines(std::move(lines));
    if (!complete)
        throw Error(invalidIndexMessage());
}

void TForm1::ToolButton13Click(Control*) {
    const QString name = filename.text();
    if (name.isEmpty()) {
        m_dialogs.showMessage(applicationTitle(), u"Dateiname wurde nicht angegeben."_s);
        return;
    }
    // Written aside and put in place only when complete, so a failed save leaves the old file as it was.
    writeWholeFile(name, toWindows1252(sourcecodememo.text()));
}

} // namespace vintrel
