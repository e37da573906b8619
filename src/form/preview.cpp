// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/preview.h"

#include "core/error.h"
#include "core/html/tagscan.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "core/project/projectfiles.h"
#include "form/mainform.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vintrel {

Preview::Preview(MainForm& form) : m_form(form) {
    // The handler captures `this`, so this object must outlive any click on the button.
    m_form.previewButton.onClick = [this] { m_form.dispatch([this] { show(); }); };
}

// Defined here because the header only forward-declares QTemporaryDir, and unique_ptr needs the
// complete type to delete it.
Preview::~Preview() = default;

QString Preview::filePath() const { return m_folder ? m_folder->filePath(u"vorschau.htm"_s) : QString(); }

void Preview::show() {
    // Throws when the page stops short, which ends the preview before a file is written.
    if (m_form.sourceText.text().isEmpty())
        m_form.createSource();
    // Made once and kept, so later previews overwrite the same file; m_folder stays null on
    // failure and the next call tries again.
    if (!m_folder) {
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + u"/vintrel-vorschau-XXXXXX"_s);
        if (!folder->isValid())
            throw Error(messages::cannotCreate(folder->path()));
        m_folder = std::move(folder);
    }
    const QString folder = linkFolderOf(m_form.projectFile(), m_form.pageSettings().outputFile);
    writeWholeFile(filePath(), withBase(m_form.sourceBytes(), folder));
    const QUrl url = QUrl::fromLocalFile(filePath());
    if (!m_handler || !m_handler->openUrl(url))
        m_form.dialogs().showError(MainForm::applicationTitle(), messages::noBrowser(url.toString()));
}

QByteArray Preview::withBase(const QByteArray& page, const QString& folder) {
    // Without the final slash the last folder would be dropped: "b.htm" against "/a/site" leads to
    // "/a/b.htm".
    QByteArray address = QUrl::fromLocalFile(folder.endsWith(u'/') ? folder : folder + u'/').toEncoded();
    // An encoded address holds no quote; "&" is the one character the attribute still needs written as text.
    address.replace('&', "&amp;");
    // Percent-encoding keeps this pure ASCII, so it fits a Windows-1252 page and a UTF-8 one
    // alike.
    const QByteArray base = "<base href=\"" + address + "\">";
    qsizetype at = afterStartTag(page, "head");
    if (at < 0) {
        // Before anything but a doctype, where a <base> makes the parser open the head itself.
        const qsizetype doctype = afterStartTag(page, "!doctype");
        // In "<!doctype html><p>" the insertion point is 15; a tag ahead of the doctype would put
        // browsers into quirks mode.
        at = doctype < 0 ? 0 : doctype;
    }
    QByteArray result = page;
    result.insert(at, base);
    return result;
}

} // namespace vintrel
