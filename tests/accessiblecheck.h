// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What holds for every accessible page whatever its menu, for the unit tests and the fuzz target alike: the markup
// balanced, every id once, every text escaped, nothing that runs from an attribute.
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

// The first fault of `page`, or the empty text. A page that stopped short (`complete` false) may leave elements
// open but must not close one it did not open.
inline QString accessiblePageFault(const QString& page, bool complete = true) {
    if (!page.startsWith(u"<!DOCTYPE html>\r\n<html lang=\"de\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"))
        return QStringLiteral("no doctype, language and character set at the start");
    if (complete && !page.endsWith(u"</body>\r\n</html>\r\n"))
        return QStringLiteral("no page end");
    static const QRegularExpression kTag(QStringLiteral("<(/?)([a-zA-Z!]+)([^<>]*)>"));
    static const QRegularExpression kId(QStringLiteral(" id=\"([^\"]*)\""));
    static const QRegularExpression kEventAttribute(QStringLiteral("\\son[a-z]+\\s*="),
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kReference(QStringLiteral("^&(amp|lt|gt|quot|#[0-9]+);"));
    static const QSet<QString> kVoid = {QStringLiteral("meta"), QStringLiteral("br"), QStringLiteral("!DOCTYPE")};
    QStringList open;
    QSet<QString> ids;
    qsizetype at = 0;
    while (at < page.size()) {
        const qsizetype lt = page.indexOf(u'<', at);
        const QStringView text = QStringView(page).sliced(at, (lt < 0 ? page.size() : lt) - at);
        for (qsizetype amp = text.indexOf(u'&'); amp >= 0; amp = text.indexOf(u'&', amp + 1)) {
            if (!kReference.match(text.sliced(amp)).hasMatch())
                return QStringLiteral("a bare & in the text: ") + text.toString();
        }
        if (text.contains(u'>'))
            return QStringLiteral("a bare > in the text: ") + text.toString();
        if (lt < 0)
            break;
        const QRegularExpressionMatch tag =
            kTag.match(page, lt, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!tag.hasMatch())
            return QStringLiteral("a bare < at ") + QString::number(lt);
        const QString name = tag.captured(2).toLower();
        const QString attributes = tag.captured(3);
        if (kEventAttribute.match(attributes).hasMatch())
            return QStringLiteral("an event attribute: ") + tag.captured(0);
        if (attributes.contains(u"javascript:", Qt::CaseInsensitive))
            return QStringLiteral("a javascript: address: ") + tag.captured(0);
        for (auto it = kId.globalMatch(attributes); it.hasNext();) {
            const QString id = it.next().captured(1);
            if (ids.contains(id))
                return QStringLiteral("the id %1 twice").arg(id);
            ids.insert(id);
        }
        at = tag.capturedEnd(0);
        if (tag.captured(1).isEmpty()) {
            if (name == u"script" || name == u"style") {
                // Raw text up to its end tag: the first "</" of it must be that end tag.
                const qsizetype end = page.indexOf(u"</", at);
                if (end < 0)
                    return complete ? QStringLiteral("an unclosed ") + name : QString();
                if (QStringView(page).sliced(end + 2).left(name.size()).compare(name, Qt::CaseInsensitive) != 0)
                    return QStringLiteral("an end tag inside ") + name;
                if (name == u"script" && page.sliced(at, end - at).contains(u"document.all"))
                    return QStringLiteral("document.all in the script");
                at = page.indexOf(u'>', end) + 1;
            } else if (name.compare(u"!doctype", Qt::CaseInsensitive) != 0 && !kVoid.contains(name)) {
                open.append(name);
            }
        } else {
            if (open.isEmpty() || open.last() != name)
                return QStringLiteral("</%1> closes %2")
                    .arg(name, open.isEmpty() ? QStringLiteral("nothing") : open.last());
            open.removeLast();
        }
    }
    if (complete && !open.isEmpty())
        return QStringLiteral("left open: ") + open.join(u',');
    return {};
}
