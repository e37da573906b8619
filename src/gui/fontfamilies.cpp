// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fontfamilies.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSet>

#include <algorithm>

namespace vintrel {

namespace {

// Turns the font database's names into the families shown to a user, and finds a font whose
// characters all take one width. Each name loses its foundry before the alias and duplicate tests,
// so both see the bare name. For the one-width font the database's fixed-pitch flag only proposes
// candidates; measured glyph widths decide.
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

// In "C059 [urw]" the last " [" is at 4, so the first four characters stay. A name without " [",
// or with it at the very start, comes back whole, so the cut never leaves an empty name.
QString withoutFoundry(const QString& family) {
    if (!family.endsWith(u']'))
        return family;
    const qsizetype open = family.lastIndexOf(QStringLiteral(" ["));
    return open > 0 ? family.left(open) : family;
}

} // namespace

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

bool isOneWidth(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Narrow and wide letters, digits, punctuation and the characters a page's markup is made of.
    const QString sample = QStringLiteral("iIl1.:;|!WMmw@0_<>/=\"&#äÜß");
    // The first character, "i", sets the width the others must match. Zero is refused, since a
    // font measuring nothing would otherwise pass, and the tolerance absorbs rounding.
    const qreal width = metrics.horizontalAdvance(sample.front());
    return width > 0 && std::all_of(sample.begin(), sample.end(),
                                    [&](QChar c) { return qAbs(metrics.horizontalAdvance(c) - width) < 0.01; });
}

QFont oneWidthFont(int pixelSize) {
    const auto sized = [pixelSize](QFont font) {
        font.setPixelSize(pixelSize);
        return font;
    };
    const QFont system = sized(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (isOneWidth(system))
        return system;
    const QStringList known = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                               QStringLiteral("Noto Sans Mono"), QStringLiteral("Nimbus Mono PS")};
    const QStringList families = QFontDatabase::families();
    QStringList candidates;
    for (const QString& family : known) {
        if (families.contains(family))
            candidates.append(family);
    }
    // These follow the known names, so those win. A family listed twice is only measured again.
    for (const QString& family : families) {
        if (QFontDatabase::isFixedPitch(family))
            candidates.append(family);
    }
    for (const QString& family : candidates) {
        QFont font = sized(QFont(family));
        font.setStyleHint(QFont::Monospace);
        if (isOneWidth(font))
            return font;
    }
    // With no candidate passing, the result may have varying widths.
    return system;
}

} // namespace vintrel
