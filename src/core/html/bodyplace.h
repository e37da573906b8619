// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace vintrel {

// Whether the comments that begin at `first` and at `second` of a page (in an encoding where ASCII is ASCII; the
// second comment ends at `end`) stand in the page's <body> as a browser builds it: not in its head, not in a
// <frameset>, not inside an element whose text is no markup (a <title>, a <script>), where they are no comments.
// Most pages say so plainly before the second comment ends (a <body> start tag, then nothing that ends the body);
// for the others the page is parsed as far as the second comment, which is where a browser has placed both.
// `first` and `second` may be one comment.
bool commentsInBody(QByteArrayView page, qsizetype first, qsizetype second, qsizetype end);

} // namespace vintrel
