// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/dialogs.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/messages.h"

#include <algorithm>

namespace vintrel {

// Turns the user's answers to modal dialogs into stored results. Each dialog object asks through
// the Dialogs reference it holds, which must outlive it, and keeps its earlier result when the
// user cancels. A chosen path passes through choose(), whose refusal leaves execute() as an
// exception rather than as false.
FileDialog::FileDialog(QString name, Kind kind, QString filter, QString defaultExt, Dialogs& dialogs)
    : m_name(std::move(name)), m_kind(kind), m_filter(std::move(filter)), m_defaultExt(std::move(defaultExt)),
      m_dialogs(dialogs) {}

std::vector<FileFilter> FileDialog::filterEntries() const {
    std::vector<FileFilter> entries;
    const QStringList parts = m_filter.split(u'|');
    // Parts are taken in pairs, so a last description without patterns is dropped: "A|*.a;*.b|C"
    // gives one entry, A with two patterns. An empty filter gives none.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        FileFilter entry{parts[i], {}};
        for (const QString& pattern : parts[i + 1].split(u';')) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                entry.patterns.append(trimmed);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

QString FileDialog::defaultSuffix() const {
    QString suffix = m_defaultExt;
    // Only leading stars and dots go: "*.tar.gz" becomes "tar.gz", and "*.*" becomes empty.
    while (suffix.startsWith(u'*') || suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

bool FileDialog::execute() {
    const std::optional<QString> chosen = m_dialogs.runFileDialog(*this);
    if (!chosen)
        return false;
    choose(*chosen);
    return true;
}

void FileDialog::choose(const QString& path) {
    // Checked before the assignment below, so a refused path leaves the previous file name in
    // place.
    const bool refused = std::any_of(path.cbegin(), path.cend(), [this](QChar c) { return m_refused.contains(c); });
    if (refused || !fitsWindows1252(path)) {
        throw Error(messages::pathNotStorable(path));
    }
    m_fileName = path;
}

bool confirmReplacing(Dialogs& dialogs, const QString& caption, const QString& path) {
    // These are positions in the answer list passed to ask(); reordering the list means changing
    // them too.
    constexpr int kReplace = 0;
    constexpr int kCancel = 1;
    // A reflex of Enter keeps the file: replacing is the answer the user has to pick.
    return dialogs.ask(caption, messages::fileExistsQuestion(path),
                       {messages::replaceAnswer(), messages::cancelAnswer()}, kCancel, kCancel) == kReplace;
}

ColorDialog::ColorDialog(QString name, Dialogs& dialogs) : m_name(std::move(name)), m_dialogs(dialogs) {
    // White is what the platform's colour dialog starts its custom colours with.
    m_customColors.fill(0x00FFFFFF);
}

bool ColorDialog::execute() {
    // The callee gets a copy, so colours it altered before a cancel never reach the member.
    std::array<std::int32_t, 16> custom = m_customColors;
    const std::optional<std::int32_t> chosen = m_dialogs.runColorDialog(m_color, custom);
    if (!chosen)
        return false;
    m_color = *chosen;
    m_customColors = custom;
    return true;
}

} // namespace vintrel
