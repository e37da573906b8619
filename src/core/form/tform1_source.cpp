// Generating the page and saving it, on the page "Quelltext".
#include "core/cp1252.h"
#include "core/error.h"
#include "core/form/tform1.h"
#include "core/messages.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/project/projectfiles.h"

using namespace Qt::StringLiterals;

namespace vintrel {

void TForm1::createsource(Control*) {
    sourcecodememo.setLines({});
    createsourcecode();
}

void TForm1::createsourcecode() {
    // The page is built aside and handed to the text area in one piece, also when it stops short: the lines
    // written before the error stay, as they would have appeared one by one.
    QStringList lines = sourcecodememo.lines().lines();
    LineSink sink(lines);
    const bool complete = writePage(sink);
    sourcecodememo.setLines(std::move(lines));
    if (!complete)
        throw Error(messages::invalidIndex());
}

bool TForm1::writePage(PageSink& sink) { return m_project.writePage(sink); }

void TForm1::ToolButton13Click(Control*) {
    const QString name = filename.text();
    if (name.isEmpty()) {
        m_dialogs.showMessage(applicationTitle(), messages::noFileName());
        return;
    }
    // Written aside and put in place only when complete, so a failed save leaves the old file as it was.
    writeWholeFile(name, toWindows1252(sourcecodememo.text()));
}

} // namespace vintrel
