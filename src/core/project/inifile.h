// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/safefile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vintrel {

// A settings (INI) file in Windows-1252, parsed once and kept as its raw bytes, so that writing a few keys
// leaves every other line exactly as it was. Section and key names compare without regard to case; the
// first of several equal sections or keys is the one that counts.
class IniFile final {
public:
    // Longest value a read gives back; longer values are cut.
    static constexpr qsizetype kMaxValueLength = 1023;

    IniFile() = default;
    explicit IniFile(QByteArray bytes);

    // A missing or unreadable file gives an empty one; isUnreadable() tells the two apart. Anything but a
    // regular file counts as unreadable and is not opened.
    static IniFile fromFile(const QString& path);
    bool isUnreadable() const { return m_unreadable; }

    // The value text: blanks around it trimmed and one pair of matching outer quotes removed. Nothing when
    // the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    // The line (from 1) of the file that the key's value was read from; 0 when the file lacks the key.
    int lineOf(QStringView section, QStringView key) const;

    // Takes effect in value() at once and in the bytes written. Line breaks in `value` are dropped: a value
    // can never start a second line.
    void setValue(const QString& section, const QString& key, const QString& value);

    // The original bytes with written keys replaced where they stand, missing keys appended to their
    // section, missing sections appended to the file.
    QByteArray toBytes() const;
    // Replaces the file only once the whole new content is on disk. Raises "nach %1 kann nicht geschrieben
    // werden" when it cannot.
    void write(const QString& path) const;
    // The one message of every failure to write the file at `path`.
    static WriteMessages writeMessages(const QString& path);

    // How a value is written so that value() reads it back unchanged.
    static QString storedForm(QString value);

private:
    // Only what a read or a write needs: section headers and the first line of each key. Every other line
    // is kept as bytes that toBytes() copies in bulk, so a file of millions of other lines costs no more
    // than its bytes.
    struct KeyLine {
        qsizetype start = 0;
        qsizetype end = 0;        // without the line end
        qsizetype valueStart = 0; // the byte after "="
        int number = 0;           // the line's number, from 1
    };
    struct Section {
        // Where a key the section lacks is added: after the line end of its last key line, or of its header
        // while it has no key; that line has no line end when it is the file's last.
        qsizetype appendAt = 0;
        bool appendNeedsLineEnd = false;
        QHash<QString, KeyLine> keys;
    };
    struct Written {
        QString name;
        std::vector<std::pair<QString, QString>> entries; // key as given, value without line breaks
        QHash<QString, qsizetype> byKey;
    };

    static QString fold(QStringView name);
    QString rawValue(const KeyLine& line) const;

    QByteArray m_bytes;
    QHash<QString, Section> m_sections;
    std::vector<Written> m_written;
    QHash<QString, qsizetype> m_writtenBySection;
    bool m_unreadable = false;
};

} // namespace vintrel
