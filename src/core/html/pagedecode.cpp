// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/html/pagedecode.h"

#include "core/cp1252.h"
#include "core/html/pageencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace vintrel {

// Turns a page's bytes into text and later maps places in that text back to the bytes.
// decodePage() tries a byte-order mark first, then the `classic` rule, then the charset the page
// states or its bytes suggest, and last a Qt decoder for a label outside the program's tables. It
// records its choice in `form`, `skipped` and `label`, and pageOffsets() relies on these, so each
// path that changes the decoding must set them to match.
DecodedPage decodePage(QByteArrayView page, bool classic) {
    DecodedPage out;
    if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF")) {
        const bool little = page.startsWith("\xFF\xFE");
        QStringDecoder decoder(little ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        out.text = decoder(page.sliced(2));
        out.form = little ? DecodedPage::Form::Utf16LE : DecodedPage::Form::Utf16BE;
        out.skipped = 2;
        return out;
    }
    if (page.startsWith("\xEF\xBB\xBF")) {
        out.text = QString::fromUtf8(page.sliced(3));
        out.skipped = 3;
        if (!isValidUtf8(page.sliced(3)))
            out.form = DecodedPage::Form::Other;
        out.label = "UTF-8";
        return out;
    }
    const auto singleByte = [&out, page] {
        out.text = fromWindows1252(page);
        out.form = DecodedPage::Form::SingleByte;
    };
    if (classic) {
        singleByte();
        return out;
    }
    switch (pageCharset(page)) {
    case PageCharset::Utf8:
    // UTF-16 is reported only for a byte-order mark, and such pages have returned above; the two
    // cases keep the switch complete.
    case PageCharset::Utf16LE:
    case PageCharset::Utf16BE:
        out.text = QString::fromUtf8(page);
        // Bytes that are no UTF-8 became replacement characters of another length.
        if (!isValidUtf8(page))
            out.form = DecodedPage::Form::Other;
        out.label = "UTF-8";
        return out;
    case PageCharset::Windows1252:
    case PageCharset::Latin1:
        // Browsers read a page labelled Latin-1 as Windows-1252.
        singleByte();
        return out;
    // The page has a label, but charsetOfLabel() has no table for it.
    case PageCharset::Ascii:
        break;
    }
    const QByteArray label = declaredLabel(page);
    const QByteArray lowered = label.toLower();
    if (lowered == "ascii" || lowered == "us-ascii") {
        singleByte();
        return out;
    }
    // Which further labels work depends on the codecs Qt offers; an unknown one gives an invalid
    // decoder and the page falls back to Windows-1252.
    QStringDecoder decoder(label.constData());
    if (decoder.isValid()) {
        out.text = decoder(page);
        out.form = DecodedPage::Form::Other;
        out.label = label;
        return out;
    }
    singleByte();
    out.unknownLabel = label;
    return out;
}

std::vector<qsizetype> pageOffsets(const DecodedPage& page, QByteArrayView utf8,
                                   const std::vector<qsizetype>& offsets) {
    std::vector<qsizetype> out;
    out.reserve(offsets.size());
    if (page.form == DecodedPage::Form::Utf8) {
        for (const qsizetype at : offsets)
            out.push_back(page.skipped + at);
        return out;
    }
    if (page.form == DecodedPage::Form::Other) {
        // Rare: the text before each place encoded again, as the page's decoder took it.
        for (const qsizetype at : offsets) {
            // A new encoder for each place, so no state carries over from the one before. The cost
            // grows with the number of places times the length of the text.
            QStringEncoder encoder(page.label.constData());
            const QByteArray before = encoder(QString::fromUtf8(utf8.first(at)));
            out.push_back(page.skipped + before.size());
        }
        return out;
    }
    // Counted in one pass: one byte a character, or two a UTF-16 unit (four for a character past the first plane).
    const bool utf16 = page.form != DecodedPage::Form::SingleByte;
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    qsizetype counted = 0;
    qsizetype at = 0;
    // `at` and `counted` carry over from one offset to the next, which is why the offsets must
    // ascend: a smaller one would get the count of the larger one before it.
    for (const qsizetype offset : offsets) {
        for (; at < offset && at < utf8.size(); ++at) {
            const unsigned char b = bytes[at];
            // A continuation byte belongs to a character already counted at its lead byte. For
            // "é€" followed by an emoji, 2 + 3 + 4 bytes of UTF-8, the UTF-16 count is 2 + 2 + 4 =
            // 8.
            if ((b & 0xC0) == 0x80)
                continue;
            counted += utf16 ? (b >= 0xF0 ? 4 : 2) : 1;
        }
        out.push_back(page.skipped + counted);
    }
    return out;
}

} // namespace vintrel
