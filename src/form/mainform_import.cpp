// SPDX-License-Identifier: GPL-3.0-or-later
// A menu taken from an HTML page, Vintrel's own or anyone's.
#include "core/import/importlinks.h"
#include "core/import/pageimport.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "form/mainform.h"

#include <QFileInfo>

namespace vintrel {

void MainForm::importPage() {
    // Not through the dialog's execute(): the page's path goes into no project file, so any path will do.
    const std::optional<QString> page = m_dialogs.runFileDialog(importPageDialog);
    if (!page)
        return;
    ImportedPage imported = importPageFile(*page);
    // The page's links lead from its folder: a project without a page of its own gets this one, and one with a
    // page gets them led from there.
    const QString ownPage = m_project.settings().outputFile;
    const QFileInfo read(*page);
    // A page named without its folder stands where the project's links lead from.
    if (!ownPage.isEmpty()) {
        leadLinksFrom(imported.items, read.absolutePath(),
                      linkFolderOf(m_projectFile, ownPage) + u'/' + QFileInfo(ownPage).fileName());
    }
    // Menu, record list, the site's markup and, from Vintrel's own pages, the settings: one step, which undo takes
    // back whole.
    m_project.replaceMenu(imported.items, imported.settings ? &*imported.settings : nullptr, imported.markup,
                          ownPage.isEmpty() ? read.absoluteFilePath() : QString());
    showAllSettings();
    if (imported.warnings.empty())
        return;
    QString text = messages::importWarnings();
    for (const Finding& warning : imported.warnings)
        text += u'\n' + formatFinding(warning);
    m_dialogs.showMessage(applicationTitle(), text);
}

} // namespace vintrel
