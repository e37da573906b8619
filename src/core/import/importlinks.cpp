// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/import/importlinks.h"

#include "core/links/sitelinks.h"
#include "core/menu/relativeref.h"

#include <QDir>

namespace vintrel {

// Rewrites the links in place, taking only those that linkTarget() resolves against the cleaned
// page folder; the query and fragment are set aside, the target is expressed relative to the
// output file, and the set-aside part is appended again.
void leadLinksFrom(std::vector<MenuItem>& items, const QString& pageFolder, const QString& outputFile) {
    const QString folder = QDir::cleanPath(pageFolder);
    for (MenuItem& item : items) {
        const std::optional<QString> target = item.link.isEmpty() ? std::nullopt : linkTarget(item.link, folder);
        if (!target)
            continue;
        // The query and the fragment as the page wrote them.
        qsizetype rest = item.link.indexOf(u'?');
        const qsizetype hash = item.link.indexOf(u'#');
        // The earlier mark wins, since a "?" behind "#" belongs to the fragment: "a.html#x?y" is
        // cut at 6, not at 8.
        if (rest < 0 || (hash >= 0 && hash < rest))
            rest = hash;
        const QStringView path = QStringView(item.link).first(rest < 0 ? item.link.size() : rest);
        // A link to a folder stays one.
        const bool toFolder = path.endsWith(u'/') && !target->endsWith(u'/');
        QString link = relativeReference(outputFile, *target);
        if (toFolder)
            link += u'/';
        if (rest >= 0)
            link += item.link.sliced(rest);
        item.link = std::move(link);
    }
}

} // namespace vintrel
