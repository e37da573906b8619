// SPDX-License-Identifier: GPL-3.0-or-later
// Generating the page and saving it, on the page "Quelltext".
#include "core/cp1252.h"
#include "core/error.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"
#include "core/site/siteupdate.h"
#include "form/mainform.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

constexpr auto kPageHash = QCryptographicHash::Sha256;

QString absolutePath(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// The hash of the file's bytes as they are on disk; nothing when it cannot be read.
std::optional<QByteArray> fileHash(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(kPageHash);
    if (!hash.addData(&file))
        return std::nullopt;
    return hash.result();
}

} // namespace

void MainForm::createSource() {
    m_sourceIsAccessiblePage = false;
    sourceText.setLines({});
    appendPage();
}

void MainForm::appendPage() {
    // The page is built aside and handed to the text area in one piece, also when it stops short: the lines
    // written before the error stay, as they would have appeared one by one.
    LineListSink sink(m_sourceLines);
    const bool complete = writePage(sink);
    sink.finish();
    if (!complete)
        throw Error(messages::invalidIndex());
}

bool MainForm::writePage(PageSink& sink) { return m_project.writePage(sink); }

void MainForm::createAccessibleSource() {
    // Also a page that stops short is saved as what it began as.
    m_sourceIsAccessiblePage = true;
    sourceText.setLines({});
    LineListSink sink(m_sourceLines);
    const bool complete = writeAccessiblePage(m_project.settings(), m_project.menu(), m_project.records(), sink);
    sink.finish();
    if (!complete)
        throw Error(messages::invalidIndex());
}

void MainForm::saveSource() {
    const QString name = outputFile.text();
    if (name.isEmpty()) {
        m_dialogs.showMessage(applicationTitle(), messages::noFileName());
        return;
    }
    if (!mayReplacePage(name))
        return;
    const QByteArray bytes = sourceBytes();
    // Written aside and put in place only when complete, so a failed save leaves the old file as it was.
    writeWholeFile(name, bytes);
    m_writtenPage = KnownPage{absolutePath(name), QCryptographicHash::hash(bytes, kPageHash)};
}

bool MainForm::isKnownPage(const QString& path) const {
    if (!m_writtenPage || m_writtenPage->path != absolutePath(path))
        return false;
    // Compared by content: a hand edit may keep the size, and a copy put in place may keep the time.
    return fileHash(path) == m_writtenPage->hash;
}

bool MainForm::mayReplacePage(const QString& path) {
    // Only a regular file is replaced; a FIFO or a device is written into, and a new name loses nothing.
    if (!isRegularFile(path) || isKnownPage(path))
        return true;
    if (!confirmReplacing(m_dialogs, applicationTitle(), path))
        return false;
    // Let go as it stands now: saving it without a change in between asks no second time.
    if (const std::optional<QByteArray> hash = fileHash(path))
        m_writtenPage = KnownPage{absolutePath(path), *hash};
    return true;
}

QByteArray MainForm::sourceBytes() const {
    const QString text = sourceText.text();
    return m_sourceIsAccessiblePage ? text.toUtf8() : toWindows1252(text);
}

void MainForm::insertIntoPages() {
    const QString linkFolder = linkFolderOf(m_projectFile, outputFile.text());
    const QString start = m_siteFolders.value(m_projectFile, linkFolder);
    const std::optional<QString> folder = m_dialogs.chooseFolder(messages::chooseSiteFolder(), start);
    if (!folder)
        return;
    m_siteFolders.insert(m_projectFile, *folder);
    if (m_project.pageStopsShort())
        throw Error(messages::invalidIndex());
    SiteUpdate update;
    update.siteFolder = *folder;
    update.linkFolder = linkFolder;
    update.markup = m_project.siteMarkup();
    update.style = m_project.siteStyle();
    update.progress = [this](int done, int total) {
        return m_dialogs.showProgress(messages::updatingPagesProgress(), done, total);
    };
    const SiteReport report = updateSite(m_project.settings(), m_project.menu(), m_project.records(), update);
    const int changed = report.count(PageOutcome::Changed);
    const int unchanged = report.count(PageOutcome::Unchanged);
    if (!report.failed && changed == 0 && unchanged == 0) {
        m_dialogs.showMessage(applicationTitle(), messages::siteWithoutPages(*folder));
        return;
    }
    const int withoutMarkers = report.count(PageOutcome::WithoutMarkers);
    QString text = report.failed ? messages::siteSummaryStopped(report.notChanged(), unchanged, withoutMarkers)
                                 : messages::siteSummary(changed, unchanged, withoutMarkers);
    // The pages without markers by name, so that one the author meant to mark is found; a large site's by the first.
    constexpr int kNamedPages = 20;
    if (withoutMarkers > 0) {
        text += u"\n\n"_s + messages::pagesWithoutMarkers();
        for (const QString& page : report.pages(PageOutcome::WithoutMarkers, kNamedPages))
            text += u'\n' + page;
        if (withoutMarkers > kNamedPages)
            text += u'\n' + messages::andMore(withoutMarkers - kNamedPages);
    }
    if (report.failed)
        text += u"\n\n"_s + messages::siteNothingChanged() + u'\n' + report.errorLines().join(u'\n');
    if (report.failed)
        m_dialogs.showError(applicationTitle(), text);
    else
        m_dialogs.showMessage(applicationTitle(), text);
}

} // namespace vintrel
