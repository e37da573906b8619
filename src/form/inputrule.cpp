// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/inputrule.h"

#include "core/cp1252.h"

#include <algorithm>

namespace vintrel {

bool acceptFieldInput(QString& input, int& pos, QStringView before, QStringView refused) {
    if (input.contains(u'\n') || input.contains(u'\r')) {
        const qsizetype size = input.size();
        input.remove(u'\r');
        input.remove(u'\n');
        pos = std::max<int>(0, pos - static_cast<int>(size - input.size()));
    }
    if (!fitsWindows1252(input))
        return false;
    if (refused.isEmpty())
        return true;
    // The changed part lies between what the old and the new text share at their start and at their end.
    const qsizetype shortest = std::min(before.size(), input.size());
    qsizetype head = 0;
    while (head < shortest && before[head] == input[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shortest - head && before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
        ++tail;
    const QStringView changed = QStringView(input).mid(head, input.size() - tail - head);
    return std::none_of(changed.begin(), changed.end(), [refused](QChar c) { return refused.contains(c); });
}

} // namespace vintrel
