// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/linelist.h"
#include "core/pathstyle.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vintrel {

class MenuTree;

// The name with its extension replaced by `extension` (which brings its own dot), or with `extension`
// appended when the last part of the name has none. Windows: "\" and the drive colon end a name's folder
// part; Posix: "/" only.
QString changeFileExt(const QString& name, QStringView extension, PathStyle style = PathStyle::Native);

// The three files of a project, named after its tree outline file.
struct ProjectFileNames {
    explicit ProjectFileNames(const QString& outlineFile);
    QString outline;
    QString records;  // ".vtr"
    QString settings; // ".vts"
};

// The whole file, or "Datei %1 kann nicht geöffnet werden", also for anything that is not a regular file.
QByteArray readWholeFile(const QString& path);
// Replaces the file only once the whole content is on disk, so a failure keeps the old file. Raises
// "Datei %1 kann nicht erstellt werden" when it cannot be created, "Stream-Write-Fehler" when writing fails.
// A FIFO or a device is written directly (see StagedFile).
void writeWholeFile(const QString& path, QByteArrayView bytes);

// The tree outline: one line per node in pre-order, a TAB per level of depth, CR LF after each line.
QByteArray outlineBytes(const MenuTree& tree);
// Clears the tree and rebuilds it from an outline. Lines end at CR LF, CR or LF; a NUL ends the content;
// each leading TAB or blank is one level. A line more than one level below the line before it raises
// "Ungültige Ebene (%1) für Eintrag "%2"" and leaves the nodes read so far. The tree's observer hears one
// reset, also on that error.
void readOutline(QByteArrayView bytes, MenuTree& tree);
// The file is read before the tree is touched: one that cannot be opened leaves the tree as it was.
void readOutlineFile(const QString& path, MenuTree& tree);
// The same with the file's bytes already read; the tree keeps them.
void readOutlineFileBytes(QByteArray bytes, MenuTree& tree);
void writeOutlineFile(const QString& path, const MenuTree& tree);

// The record list's lines as its file holds them: everything before the first NUL, lines ending at CR LF,
// CR or LF, the empty text after a final line end no line.
QStringList recordListLines(QByteArrayView bytes);
void readRecordListFile(const QString& path, LineList& records);
// The record list file's lines without a list to hold them, for reading on another thread.
LineList::CutBytes readRecordListLines(const QString& path);
// The record lines, each followed by CR LF.
QByteArray recordListBytes(const LineList& records);
void writeRecordListFile(const QString& path, const LineList& records);

} // namespace vintrel
