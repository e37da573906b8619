// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small sites written for the tests of the site's take-over, and what a test compares of them.
#include "core/menu/menuitems.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTest>

#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace sites {

using Pages = QList<std::pair<QString, QByteArray>>;

inline void writeSite(const QString& root, const Pages& pages) {
    for (const auto& [path, bytes] : pages) {
        QDir(root).mkpath(QFileInfo(root + u'/' + path).path());
        QVERIFY(putFile(root + u'/' + path, bytes));
    }
}

// "Name>link" for each item, sub-items in brackets: "A>a.htm(A1>a1.htm),B>b.htm".
inline QString outline(const std::vector<vintrel::MenuItem>& items) {
    QString out;
    int depth = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const vintrel::MenuItem& item = items[i];
        if (i > 0) {
            if (item.depth > depth)
                out += u'(';
            else
                out += QString(depth - item.depth, u')') + u',';
        }
        depth = item.depth;
        out += item.name + u'>' + item.link;
    }
    return out + QString(depth, u')');
}

// The pages of a folder-less site whose pages carry `menu` with `current` replaced by the page's own mark.
inline QByteArray page(const QByteArray& menu, const QByteArray& content = "<p>Text</p>") {
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>T</title></head>\n<body>\n" + menu + "\n" +
           content + "\n</body></html>\n";
}

// A nav of nested lists, the current link with class="active" and aria-current.
inline QByteArray navMenu(const QByteArray& current, const QByteArray& prefix = {}) {
    const auto li = [&](const QByteArray& file, const QByteArray& name) {
        const QByteArray mark = file == current ? " class=\"active\" aria-current=\"page\"" : "";
        return "<li><a href=\"" + prefix + file + "\"" + mark + ">" + name + "</a>";
    };
    return "<nav class=\"navigation-menu\">\n<ul class=\"navigation-menu-list\">\n" + li("index.html", "Start") +
           "</li>\n" + li("verein/index.html", "Unser Verein") + "\n<ul>\n" + li("verein/vorstand.html", "Vorstand") +
           "</li>\n" + li("verein/jugend.html", "Jugend") + "</li>\n</ul></li>\n" + li("kontakt.html", "Kontakt") +
           "</li>\n</ul>\n</nav>";
}

inline Pages navSite() {
    return {{u"index.html"_s, page(navMenu("index.html"))},
            {u"kontakt.html"_s, page(navMenu("kontakt.html"))},
            {u"verein/index.html"_s, page(navMenu("verein/index.html", "../"))},
            {u"verein/vorstand.html"_s, page(navMenu("verein/vorstand.html", "../"))},
            {u"verein/jugend.html"_s, page(navMenu("verein/jugend.html", "../"))}};
}

// The pages' bytes and modification times.
struct Snapshot {
    QList<QByteArray> bytes;
    QList<qint64> times;
    bool operator==(const Snapshot&) const = default;
};
inline Snapshot snapshot(const QString& root, const Pages& pages) {
    Snapshot shot;
    for (const auto& page : pages) {
        const QString path = root + u'/' + page.first;
        shot.bytes.append(fileBytes(path));
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        shot.times.append(static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    }
    return shot;
}

} // namespace sites
