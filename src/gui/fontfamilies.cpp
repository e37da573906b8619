// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fontfamilies.h"

#include <QFontDatabase>
#include <QSet>

namespace vintrel {

namespace {

// The whole name is compared, without regard to case: "SANS" counts as an alias, "DejaVu Sans"
// does not.
bool isGenericAlias(const QString& family) {
    // The names the toolkit gives the configuration's generic families, and those families' own names.
    static const QStringList generic{
        QStringLiteral("Sans Serif"), QStringLiteral("Serif"),   QStringLiteral("Monospace"),
        QStringLiteral("sans-serif"), QStringLiteral("sans"),    QStringLiteral("mono"),
        QStringLiteral("cursive"),    QStringLiteral("fantasy"), QStringLiteral("system-ui"),
        QStringLiteral("emoji"),      QStringLiteral("math"),    QStringLiteral("fangsong"),
    };
    return generic.contains(family, Qt::CaseInsensitive);
}

QString withoutFoundry(const QString& family) {
    if (!family.endsWith(u']'))
        return family;
    // For "C059 [urw]" the last " [" is at 4, which leaves "C059". A name that begins with " [" is
    // kept whole, since cutting at 0 would leave nothing.
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? family.left(open) : family;
}

} // namespace

// Names keep the order of their first appearance. The suffix goes before the tests, so "C059
// [urw]" and a second "C059" with another foundry give one entry.
QStringList screenFontFamilies(const QStringList& databaseFamilies) {
    QStringList families;
    QSet<QString> seen;
    for (const QString& entry : databaseFamilies) {
        const QString family = withoutFoundry(entry);
        if (family.isEmpty() || isGenericAlias(family) || seen.contains(family))
            continue;
        seen.insert(family);
        families.append(family);
    }
    return families;
}

QStringList installedFontFamilies() { return screenFontFamilies(QFontDatabase::families()); }

} // namespace vintrel
