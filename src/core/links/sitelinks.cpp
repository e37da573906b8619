// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/links/sitelinks.h"

#include "core/links/linkresolver.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// Rewrites links that lead from one folder so that they lead to the same place from pages in other
// folders. siteLink() does the part that does not depend on the page: it classifies the link and
// cuts a relative one into path segments and the query or fragment. addressOf() then finds the way
// from one page's folder, skipping the leading folders both share. The comparison works on escaped
// names, so a page's folder has to come from addressSegments(). linkTarget() leads to a path on
// the disk instead, with escapes decoded.
QList<QStringView> segmentsOf(QStringView folder) {
    QList<QStringView> segments;
    for (QStringView segment : folder.split(u'/')) {
        if (!segment.isEmpty())
            segments.append(segment);
    }
    return segments;
}

// A folder's name as part of an address: what would start a query, a fragment or an escape is escaped.
QString addressSegment(QStringView name) {
    QString out;
    for (const QChar c : name) {
        // "50%#1" becomes "50%25%231". The codes of these three characters all have two
        // hexadecimal digits, so no leading zero is needed.
        if (c == u'%' || c == u'?' || c == u'#')
            out += u'%' + QString::number(c.unicode(), 16).toUpper();
        else
            out += c;
    }
    return out;
}

qsizetype queryStart(QStringView address) {
    // Without a query or fragment this is the address's length, so a split there leaves the whole
    // path and an empty rest.
    const auto at = std::find_if(address.begin(), address.end(), [](QChar c) { return c == u'?' || c == u'#'; });
    return at - address.begin();
}

// A relative link as a browser reads it: its "\" are "/".
QString relativeForm(const QString& link) {
    QString form = browserForm(link);
    form.replace(u'\\', u'/');
    return form;
}

} // namespace

QString folderPrefix(const QString& fromFolder, const QString& toFolder) {
    const QList<QStringView> from = segmentsOf(fromFolder);
    const QList<QStringView> to = segmentsOf(toFolder);
    qsizetype common = 0;
    // From "/site/en" to "/site/shop" one name is common, "en" gives one "../" and "shop" is
    // added: "../shop/". Equal folders give the empty text.
    while (common < from.size() && common < to.size() && from[common] == to[common])
        ++common;
    QString prefix;
    for (qsizetype i = common; i < from.size(); ++i)
        prefix += u"../"_s;
    for (qsizetype i = common; i < to.size(); ++i)
        prefix += addressSegment(to[i]) + u'/';
    return prefix;
}

QStringList addressSegments(const QString& folder) {
    QStringList segments;
    for (const QStringView segment : segmentsOf(folder))
        segments.append(addressSegment(segment));
    return segments;
}

namespace {

// Where `address` (relative) leads from the folder with these segments: the folders, then the file's name.
QStringList targetOf(QStringList target, QStringView path) {
    // A "/" at the end leaves an empty last part, which becomes the empty file name: from "site",
    // "en" the path "../shop/" leads to "site", "shop", "".
    const QList<QStringView> parts = path.split(u'/');
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts[i];
        if (part == u"..") {
            // A ".." above the root is ignored, as browsers do.
            if (!target.isEmpty())
                target.removeLast();
        } else if (part != u".") {
            target.append(part.toString());
            continue;
        }
        // A folder named by "." or ".." at the end is the folder itself.
        if (i + 1 == parts.size())
            target.append(QString());
    }
    if (target.isEmpty())
        target.append(QString());
    return target;
}

} // namespace

QString addressFrom(const QStringList& pageFolder, const SiteLink& link) {
    const QStringList& target = link.target;
    qsizetype common = 0;
    // The target's last entry is the file's name and must not match a folder, hence the + 1. From
    // "site", "en" to "site", "shop", "a.htm" one entry is common, which gives "../shop/a.htm".
    while (common < pageFolder.size() && common + 1 < target.size() && pageFolder[common] == target[common])
        ++common;
    // One allocation: every folder's page of a site makes this address for every link.
    qsizetype size = 3 * (pageFolder.size() - common) + link.rest.size() + 2;
    for (qsizetype i = common; i < target.size(); ++i)
        size += target[i].size() + 1;
    QString result;
    result.reserve(size);
    for (qsizetype i = common; i < pageFolder.size(); ++i)
        result += u"../";
    for (qsizetype i = common; i < target.size(); ++i) {
        if (i > common)
            result += u'/';
        result += target[i];
    }
    // Happens when the target is the page's own folder. An empty address, or a query alone, would
    // lead back to the page itself instead of the folder.
    if (result.isEmpty())
        result = u"./"_s;
    result += link.rest;
    return result;
}

SiteLink siteLink(const QString& link, const QString& linkFolder) {
    SiteLink result;
    switch (classifyLink(browserForm(link))) {
    case LinkClass::Unsafe:
        result.kind = SiteLink::Kind::RunsCode;
        return result;
    case LinkClass::Empty:
    case LinkClass::Elsewhere:
        result.text = link;
        return result;
    case LinkClass::Relative:
        break;
    }
    const QString form = relativeForm(link);
    const qsizetype split = queryStart(form);
    result.kind = SiteLink::Kind::Relative;
    // Only the folder's names are escaped here. The link's path is an address already, and
    // escaping it again would turn "%20" into "%2520".
    result.target = targetOf(addressSegments(linkFolder), QStringView(form).first(split));
    result.rest = form.sliced(split);
    return result;
}

std::optional<QString> addressOf(const SiteLink& link, const QStringList& pageFolder) {
    switch (link.kind) {
    case SiteLink::Kind::RunsCode:
        return std::nullopt;
    case SiteLink::Kind::AsItStands:
        return link.text;
    case SiteLink::Kind::Relative:
        break;
    }
    return addressFrom(pageFolder, link);
}

std::optional<QString> siteAddress(const QString& link, const QString& linkFolder, const QString& pageFolder) {
    return addressOf(siteLink(link, linkFolder), addressSegments(pageFolder));
}

std::optional<QString> linkTarget(const QString& link, const QString& linkFolder) {
    if (classifyLink(browserForm(link)) != LinkClass::Relative)
        return std::nullopt;
    // From "/site/en", "../a%20b.htm#x" gives "/site/a b.htm".
    return QDir::cleanPath(linkFolder + u'/' + linkFilePart(browserForm(link)));
}

QString linkFolderOf(const QString& outline, const QString& outputFile) {
    const QFileInfo file(outputFile.isEmpty() ? outline : outputFile);
    const QString folder = file.absolutePath();
    // The site's pages are found by their real place; a link folder reached through a symbolic link is the same.
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist, and the absolute path then
    // stands in for it.
    return QDir::cleanPath(real.isEmpty() ? folder : real);
}

} // namespace vintrel
