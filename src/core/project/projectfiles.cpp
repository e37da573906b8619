// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/projectfiles.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/textlines.h"

#include <QFile>

#include <utility>
#include <vector>

namespace vintrel {

namespace {

// Ends a bulk change also when reading stops with an error, so the view is redrawn either way.
class BulkGuard final {
public:
    explicit BulkGuard(MenuTree& tree) : m_tree(tree) { m_tree.beginBulk(); }
    ~BulkGuard() { m_tree.endBulk(); }
    BulkGuard(const BulkGuard&) = delete;
    BulkGuard& operator=(const BulkGuard&) = delete;

private:
    MenuTree& m_tree;
};

} // namespace

QString changeFileExt(const QString& name, QStringView extension, PathStyle style) {
#ifdef Q_OS_WIN
    const bool windows = style != PathStyle::Posix;
#else
    const bool windows = style == PathStyle::Windows;
#endif
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name[i];
        if (c == u'.')
            return name.left(i).append(extension);
        if (windows ? (c == u'\\' || c == u':') : c == u'/')
            break;
    }
    return QString(name).append(extension);
}

ProjectFileNames::ProjectFileNames(const QString& outlineFile)
    : outline(outlineFile), records(changeFileExt(outlineFile, u".vtr")),
      settings(changeFileExt(outlineFile, u".vts")) {}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    QByteArray bytes;
    // Only a regular file has an end: a FIFO could block for ever and a device never stop.
    if (isRegularFile(path) && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        if (file.error() == QFileDevice::NoError)
            return bytes;
    }
    throw Error(messages::cannotOpen(path));
}

void writeWholeFile(const QString& path, QByteArrayView bytes) {
    writeFileSafely(path, bytes.toByteArray(), streamMessages(path));
}

QByteArray outlineBytes(const MenuTree& tree) {
    // Each frame is a parent (null for the top level) and the row of its next child; the stack's height is
    // the depth, so no recursion follows the tree however deep it is.
    const auto walk = [&tree](const auto& visit) {
        std::vector<std::pair<const MenuNode*, int>> stack{{nullptr, 0}};
        while (!stack.empty()) {
            auto& [parent, next] = stack.back();
            if (next == (parent ? parent->childCount() : tree.topLevelCount())) {
                stack.pop_back();
                continue;
            }
            const MenuNode* node = parent ? parent->child(next) : tree.topLevel(next);
            ++next;
            visit(static_cast<qsizetype>(stack.size()) - 1, node->textBytes());
            if (node->hasChildren())
                stack.emplace_back(node, 0);
        }
    };
    // Sized first, so the buffer of a large menu is allocated once instead of grown and copied.
    qsizetype size = 0;
    walk([&size](qsizetype depth, QByteArrayView text) { size += depth + text.size() + 2; });
    QByteArray out;
    out.reserve(size);
    walk([&out](qsizetype depth, QByteArrayView text) {
        out.append(depth, '\t');
        out += text;
        out += "\r\n";
    });
    return out;
}

namespace {

// The tree is cleared and in a bulk change already; `content` is what the outline holds before any NUL. With
// TextStorage::Borrow it lies in bytes the tree keeps.
void readOutlineContent(QByteArrayView content, MenuTree& tree, TextStorage storage) {
    const char* data = content.data();

    tree.reserve(lineCountEstimate(content));
    MenuNode* last = nullptr;
    qsizetype lastDepth = 0;
    forEachLine(content, [&](qsizetype start, qsizetype end, qsizetype) {
        qsizetype textStart = start;
        while (textStart < end && (data[textStart] == '\t' || data[textStart] == ' '))
            ++textStart;
        const qsizetype depth = textStart - start;
        const QByteArrayView text(data + textStart, end - textStart);

        if (!last) {
            last = tree.addChildBytes(nullptr, text, storage);
        } else if (depth == lastDepth + 1) {
            last = tree.addChildBytes(last, text, storage);
            lastDepth = depth;
        } else if (depth <= lastDepth) {
            for (; lastDepth > depth; --lastDepth)
                last = last->parent();
            last = tree.addSiblingBytes(last, text, storage);
        } else {
            throw Error(messages::invalidLevel(depth, fromWindows1252(text)));
        }
    });
}

} // namespace

void readOutline(QByteArrayView bytes, MenuTree& tree) {
    BulkGuard bulk(tree);
    tree.clear();
    readOutlineContent(beforeNul(bytes), tree, TextStorage::Copy);
}

void readOutlineFile(const QString& path, MenuTree& tree) { readOutlineFileBytes(readWholeFile(path), tree); }

void readOutlineFileBytes(QByteArray bytes, MenuTree& tree) {
    BulkGuard bulk(tree);
    tree.clear();
    // The tree keeps the file's bytes, and its nodes take their texts from there.
    readOutlineContent(beforeNul(tree.keepBytes(std::move(bytes))), tree, TextStorage::Borrow);
}

void writeOutlineFile(const QString& path, const MenuTree& tree) { writeWholeFile(path, outlineBytes(tree)); }

QStringList recordListLines(QByteArrayView bytes) {
    LineList records;
    records.setBytes(beforeNul(bytes).toByteArray());
    return records.lines();
}

LineList::CutBytes readRecordListLines(const QString& path) {
    QByteArray bytes = readWholeFile(path);
    bytes.truncate(beforeNul(bytes).size());
    return LineList::cutBytes(std::move(bytes));
}

void readRecordListFile(const QString& path, LineList& records) { records.setCutBytes(readRecordListLines(path)); }

QByteArray recordListBytes(const LineList& records) {
    // Straight from the list's bytes: no line is turned into text and back.
    const int count = records.count();
    qsizetype size = 0;
    for (int i = 0; i < count; ++i)
        size += records.bytesAt(i).size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < count; ++i) {
        bytes += records.bytesAt(i);
        bytes += "\r\n";
    }
    return bytes;
}

void writeRecordListFile(const QString& path, const LineList& records) {
    writeWholeFile(path, recordListBytes(records));
}

} // namespace vintrel
