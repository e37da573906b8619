// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

namespace vintrel {

struct DecodedPage {
    QString text;
    // The label the page declares when the program does not know it.
    QByteArray unknownLabel;
    // How the page's bytes became the text, so that a place in the text can be found in the bytes again.
    enum class Form { Utf8, Utf16LE, Utf16BE, SingleByte, Other } form = Form::Utf8;
    // The byte-order mark's bytes.
    qsizetype skipped = 0;
    // The decoder's name for Other.
    QByteArray label;
};

// The page's characters as a browser finds its encoding (pageCharset()). The classic page is Windows-1252 without a
// declaration; its names could by chance be valid UTF-8, so with `classic` it is never taken for UTF-8 unless a
// byte-order mark says so.
DecodedPage decodePage(QByteArrayView page, bool classic = false);

// Where places in the text's UTF-8 form (`utf8`, what the parser read) stand in the page's own bytes: `offsets` in
// ascending order, each at a character's start; the result in the same order.
std::vector<qsizetype> pageOffsets(const DecodedPage& page, QByteArrayView utf8, const std::vector<qsizetype>& offsets);

} // namespace vintrel
