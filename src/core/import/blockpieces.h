// SPDX-License-Identifier: GPL-3.0-or-later
// The entries of a block as the block reader finds them, with where each stands in the page's source, for the
// capture of the block's markup. Only for the block reader's own sources.
#pragma once

#include "core/import/blockreader.h"

#include <QByteArrayView>

#include <gumbo.h>
#include <vector>

namespace vintrel {

// Offsets are bytes into the page's UTF-8 source.
struct BlockPiece {
    ReadItem read;
    // The element the entry is (li, td, tr), null where links stand side by side or for a heading.
    const GumboNode* entry = nullptr;
    const GumboNode* link = nullptr;
    qsizetype begin = 0;
    // Where what follows the entry's link or text begins (a sub-list's opening), where its end tag begins and its
    // end.
    qsizetype headEnd = 0;
    qsizetype bodyEnd = 0;
    qsizetype end = 0;
    // For an entry without a link: its text.
    qsizetype textBegin = -1;
    qsizetype textEnd = -1;
    // An entry whose markup is not the level's (a list entry with text and several links).
    bool odd = false;
};

// Source positions of nodes of a page parsed from `base`.
class SourcePlaces {
public:
    explicit SourcePlaces(QByteArrayView base) : m_base(base) {}
    QByteArrayView base() const { return m_base; }
    qsizetype startOf(const GumboNode* node) const;
    qsizetype startTagEnd(const GumboNode* node) const;
    qsizetype endTagStart(const GumboNode* node) const;
    qsizetype endOf(const GumboNode* node) const;
    // The first and the end of the text nodes below `node` (nested lists left out) that hold more than blanks; -1
    // for none.
    std::pair<qsizetype, qsizetype> textSpan(const GumboNode* node) const;
    QString source(qsizetype from, qsizetype to) const;

private:
    qsizetype offsetOf(const char* at) const { return static_cast<qsizetype>(at - m_base.data()); }
    QByteArrayView m_base;
};

// The markup of the block from its pieces; marks which piece is the page's own.
void captureMarkup(const GumboNode* block, const SourcePlaces& places, std::vector<BlockPiece>& pieces,
                   const QString& pageName, ReadBlock& read);

} // namespace vintrel
