// SPDX-License-Identifier: GPL-3.0-or-later
// An existing site taken over: the menu its pages share, and its old copies marked for "Menü in Seiten einsetzen".
#include "core/import/siteimport.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "core/site/sitemark.h"
#include "form/mainform.h"

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The report's first lines, then how many more there are.
QString firstLines(const QStringList& lines) {
    constexpr qsizetype kShown = 20;
    QString text = lines.first(std::min(kShown, lines.size())).join(u'\n');
    if (lines.size() > kShown)
        text += u'\n' + messages::andMore(static_cast<int>(lines.size() - kShown));
    return text;
}

} // namespace

void MainForm::takeOverSite() {
    const QString start = m_siteFolders.value(m_projectFile, linkFolderOf(m_projectFile, outputFile.text()));
    const std::optional<QString> folder = m_dialogs.chooseFolder(messages::chooseSiteFolder(), start);
    if (!folder)
        return;
    m_siteFolders.insert(m_projectFile, *folder);
    const auto progress = [this](int done, int total) {
        return m_dialogs.showProgress(messages::readingPagesProgress(), done, total);
    };
    const SiteImport site = importSite(*folder, progress);

    QStringList names;
    for (const MenuItem& item : site.items) {
        if (item.depth == 0)
            names.append(item.name);
    }
    QString text = messages::takeOverFound(names.join(u", "_s), static_cast<int>(site.items.size()), site.carrying,
                                           site.pages, site.differing, site.without);
    QStringList warnings;
    for (const Finding& warning : site.warnings)
        warnings.append(formatFinding(warning));
    if (!warnings.isEmpty())
        text += u"\n\n"_s + firstLines(warnings);
    const int answer =
        m_dialogs.ask(applicationTitle(), text,
                      {messages::takeOverAndMark(), messages::takeOverOnly(), messages::cancelAnswer()}, 2, 0);
    if (answer == 2)
        return;
    QString report;
    if (answer == 0) {
        // The pages first: when one cannot be marked, none is, and the project stays as it was.
        const SiteReport marked = markSite(site.root, site.marks, false);
        if (marked.failed) {
            m_dialogs.showError(applicationTitle(),
                                messages::siteNothingChanged() + u'\n' + marked.errorLines().join(u'\n'));
            return;
        }
        report = messages::markReport() + u'\n' + firstLines(marked.lines());
    }
    // Menu, records, the site's markup and output file: one step, which undo takes back whole.
    m_project.replaceMenu(site.items, nullptr, site.markup, site.startPage);
    showAllSettings();
    if (!report.isEmpty())
        m_dialogs.showMessage(applicationTitle(), report);
}

} // namespace vintrel
