// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/sitemarkupfile.h"

#include "core/cp1252.h"
#include "core/project/inifile.h"
#include "core/project/settingsfile.h"

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Stores a site's menu and submenu markup as keys of one settings section and reads it back.
// Writing escapes a text first, so that a line break or a character outside Windows-1252 survives
// in a single-line value, then splits it over numbered keys. Reading joins those pieces before it
// undoes the escapes. One field table drives both directions, and the level count under a block's
// prefix decides whether the block exists at all.
QString websiteSection() { return settingsSection(SettingSection::Website); }

} // namespace

namespace {

// What a piece of markup may take of a value: an escape is never cut.
constexpr qsizetype kPieceLength = 1000;

// Pairs the last part of a key with the member it fills, so reading and writing cannot disagree.
// Changing a key makes texts already stored under the old one read as empty.
struct TextField {
    const char* key;
    QString MarkupLevel::*member;
};

constexpr TextField kTextFields[] = {
    {"open", &MarkupLevel::open},
    {"between", &MarkupLevel::between},
    {"close", &MarkupLevel::close},
    {"entrystart", &MarkupLevel::entryStart},
    {"linkstart", &MarkupLevel::linkStart},
    {"namebefore", &MarkupLevel::nameBefore},
    {"nameafter", &MarkupLevel::nameAfter},
    {"linkend", &MarkupLevel::linkEnd},
    {"linkafter", &MarkupLevel::linkAfter},
    {"entryend", &MarkupLevel::entryEnd},
    {"branchstart", &MarkupLevel::branchStart},
    {"textstart", &MarkupLevel::textStart},
    {"textend", &MarkupLevel::textEnd},
    {"textentryend", &MarkupLevel::textEntryEnd},
};

QString escapedChar(char32_t c) {
    switch (c) {
    case U'\\':
        return u"\\\\"_s;
    case U'\n':
        return u"\\n"_s;
    case U'\r':
        return u"\\r"_s;
    case U'\t':
        return u"\\t"_s;
    default:
        break;
    }
    if (c < 0x20 || c > 0xFFFF || !fitsWindows1252(QChar(static_cast<char16_t>(c))))
        return u"\\u{%1}"_s.arg(static_cast<uint>(c), 0, 16);
    return QString(QChar(static_cast<char16_t>(c)));
}

// The text escaped, in pieces a value can hold.
QStringList escapedPieces(const QString& text) {
    // Starts with one empty piece, so an empty text still yields a value to write over the old
    // one.
    QStringList pieces{QString()};
    // Works on code points, not UTF-16 units, so a surrogate pair becomes one escape.
    const QList<uint> chars = text.toUcs4();
    for (uint c : chars) {
        const QString escaped = escapedChar(c);
        // A piece may reach exactly 1000 characters. With 995 taken, a nine-character escape would
        // make 1004, so it opens the next piece whole.
        if (pieces.last().size() + escaped.size() > kPieceLength)
            pieces.append(QString());
        pieces.last() += escaped;
    }
    return pieces;
}

// Lenient with input it cannot decode: a lone backslash at the end stays, and an unknown escape
// gives the character after the backslash, which is also how a doubled backslash becomes one.
QString unescaped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar next = text[++i];
        if (next == u'n') {
            out += u'\n';
        } else if (next == u'r') {
            out += u'\r';
        } else if (next == u't') {
            out += u'\t';
        } else if (next == u'u' && i + 1 < text.size() && text[i + 1] == u'{') {
            const qsizetype end = text.indexOf(u'}', i);
            bool ok = false;
            const uint c = end > 0 ? text.sliced(i + 2, end - i - 2).toUInt(&ok, 16) : 0;
            if (ok && c <= 0x10FFFF) {
                out += QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
                i = end;
            } else {
                out += u"\\u"_s;
            }
        } else {
            out += next;
        }
    }
    return out;
}

// The first piece has the plain key, the second ends in ".2", so a short text needs no number.
QString pieceKey(const QString& key, int piece) { return piece == 1 ? key : key + u'.' + QString::number(piece); }

QString readText(const IniFile& ini, const QString& key) {
    QString text;
    for (int piece = 1;; ++piece) {
        const std::optional<QString> value = ini.value(websiteSection(), pieceKey(key, piece));
        if (!value || value->isEmpty())
            break;
        text += *value;
    }
    return unescaped(text);
}

void writeText(IniFile& ini, const QString& key, const QString& text) {
    const QStringList pieces = escapedPieces(text);
    for (qsizetype i = 0; i < pieces.size(); ++i)
        ini.setValue(websiteSection(), pieceKey(key, static_cast<int>(i) + 1), pieces[i]);
    // A longer text written before leaves pieces that must not be read on.
    const QString after = pieceKey(key, static_cast<int>(pieces.size()) + 1);
    // One empty piece is enough, since readText stops there: going from three pieces to one blanks
    // ".2", and ".3" is never reached. An empty text already stops at its first key.
    if (!pieces.last().isEmpty() && ini.value(websiteSection(), after))
        ini.setValue(websiteSection(), after, QString());
}

// A missing or unreadable number counts as 0, which means no block for a level count and false for
// a flag.
int readNumber(const IniFile& ini, const QString& key) {
    return ini.value(websiteSection(), key).value_or(QString()).toInt();
}

std::optional<BlockMarkup> readBlockMarkup(const IniFile& ini, const QString& prefix) {
    const int levels = readNumber(ini, prefix + u".levels"_s);
    if (levels <= 0)
        return std::nullopt;
    BlockMarkup markup;
    const int current = readNumber(ini, prefix + u".current"_s);
    // The range is checked before the cast, so a number beyond the last mark never becomes an enum
    // value.
    markup.current = current >= 0 && current <= static_cast<int>(CurrentMark::PlainText)
                         ? static_cast<CurrentMark>(current)
                         : CurrentMark::Nothing;
    markup.currentClass = readText(ini, prefix + u".class"_s);
    // No more levels than a menu has.
    for (int i = 0; i < std::min(levels, 16); ++i) {
        const QString at = prefix + u'.' + QString::number(i) + u'.';
        MarkupLevel level;
        for (const TextField& field : kTextFields)
            level.*field.member = readText(ini, at + QLatin1StringView(field.key));
        // Must follow the loop over the texts, because the position is limited by the link start
        // just read: 40 in a text of 9 characters becomes 9.
        level.hrefAt = std::clamp<qsizetype>(readNumber(ini, at + u"hrefat"_s), 0, level.linkStart.size());
        level.hasText = readNumber(ini, at + u"hastext"_s) != 0;
        level.hasBranch = readNumber(ini, at + u"hasbranch"_s) != 0;
        markup.levels.push_back(std::move(level));
    }
    return markup;
}

void writeBlockMarkup(IniFile& ini, const QString& prefix, const std::optional<BlockMarkup>& markup) {
    const int levels = markup ? static_cast<int>(markup->levels.size()) : 0;
    // A block the file never held is not written as an empty one.
    if (levels == 0 && !ini.value(websiteSection(), prefix + u".levels"_s))
        return;
    // For a block that is gone, a count of 0 is all that is written. Its other keys stay in the
    // file, but readBlockMarkup returns before it looks at them.
    ini.setValue(websiteSection(), prefix + u".levels"_s, QString::number(levels));
    if (!markup)
        return;
    ini.setValue(websiteSection(), prefix + u".current"_s, QString::number(static_cast<int>(markup->current)));
    writeText(ini, prefix + u".class"_s, markup->currentClass);
    for (int i = 0; i < levels; ++i) {
        const MarkupLevel& level = markup->levels[static_cast<std::size_t>(i)];
        const QString at = prefix + u'.' + QString::number(i) + u'.';
        for (const TextField& field : kTextFields)
            writeText(ini, at + QLatin1StringView(field.key), level.*field.member);
        ini.setValue(websiteSection(), at + u"hrefat"_s, QString::number(level.hrefAt));
        ini.setValue(websiteSection(), at + u"hastext"_s, level.hasText ? u"1"_s : u"0"_s);
        ini.setValue(websiteSection(), at + u"hasbranch"_s, level.hasBranch ? u"1"_s : u"0"_s);
    }
}

} // namespace

SiteMarkup readSiteMarkup(const IniFile& ini) {
    SiteMarkup markup;
    markup.menu = readBlockMarkup(ini, u"menu"_s);
    markup.submenu = readBlockMarkup(ini, u"submenu"_s);
    return markup;
}

void writeSiteMarkup(IniFile& ini, const SiteMarkup& markup) {
    writeBlockMarkup(ini, u"menu"_s, markup.menu);
    writeBlockMarkup(ini, u"submenu"_s, markup.submenu);
}

} // namespace vintrel
