// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/inifile.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/safefile.h"
#include "core/textlines.h"

#include <QFile>

#include <algorithm>

namespace vintrel {

namespace {

// Indexes the bytes of an INI file by section and key, as offsets into those bytes. A read first
// looks among the values set since the parse and then decodes the value straight from the bytes. A
// write turns the set values into replacements and insertions over the original bytes and puts
// sections the file lacks at the end. Names go through fold() both when stored and when looked up,
// which is what makes the two sides meet.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// [begin, end) with the blanks at both ends taken off.
void trim(const char* data, qsizetype& begin, qsizetype& end) {
    // A range of nothing but blanks collapses to begin == end here, and the second loop then has
    // nothing to do.
    while (begin < end && isBlank(data[begin]))
        ++begin;
    while (end > begin && isBlank(data[end - 1]))
        --end;
}

QString singleLine(QString value) {
    // Line breaks are removed, not turned into blanks: "a\r\nb" becomes "ab".
    value.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return value;
}

} // namespace

IniFile::IniFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    const char* data = m_bytes.constData();
    // Null before the first header and inside a repeated section, so key lines there are skipped.
    // It points into m_sections, where an insertion can move entries; insertions happen only at a
    // header, which sets it anew.
    Section* current = nullptr;
    int number = 0;
    forEachLine(QByteArrayView(m_bytes), [&](qsizetype start, qsizetype end, qsizetype next) {
        ++number;
        qsizetype first = start;
        qsizetype last = end;
        trim(data, first, last);
        if (first < last && data[first] == '[') {
            qsizetype close = first + 1;
            while (close < last && data[close] != ']')
                ++close;
            // Text after the "]" is ignored. A line with "[" but no "]" is not a header: the
            // section before it goes on.
            if (close < last) {
                qsizetype nameBegin = first + 1;
                qsizetype nameEnd = close;
                trim(data, nameBegin, nameEnd);
                const QString name = fold(fromWindows1252(QByteArrayView(data + nameBegin, nameEnd - nameBegin)));
                // A repeated section is shadowed by the first one, keys and all.
                current = m_sections.contains(name) ? nullptr : &m_sections[name];
                // When next equals end the header is the last line and has no line end, so a key
                // added after it must bring one.
                if (current)
                    *current = {next, next == end, {}};
            }
        } else if (first < last && data[first] != ';' && current) {
            // Only the first "=" divides the line. In " Name = a=b" it stands at 6, so the key is
            // "Name", valueStart is 7 and the value reads as "a=b".
            qsizetype equals = first;
            while (equals < last && data[equals] != '=')
                ++equals;
            if (equals < last) {
                qsizetype keyEnd = equals;
                trim(data, first, keyEnd);
                const QString key = fold(fromWindows1252(QByteArrayView(data + first, keyEnd - first)));
                if (!current->keys.contains(key))
                    current->keys.insert(key, {start, end, equals + 1, number});
                // Moves on for a repeated key too, so added keys land after the section's last key
                // line but before comments or empty lines that follow it.
                current->appendAt = next;
                current->appendNeedsLineEnd = next == end;
            }
        }
    });
}

IniFile IniFile::fromFile(const QString& path) {
    QFile file(path);
    // A missing file leaves isUnreadable() false, so a caller can fill the empty object and write
    // it as a new file.
    if (!file.exists())
        return IniFile();
    // A FIFO or a device is never opened: reading it could block or never end.
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly)) {
        IniFile ini;
        ini.m_unreadable = true;
        return ini;
    }
    QByteArray bytes = file.readAll();
    // readAll() gives back what it got before an error. Taken as the whole file, those bytes would
    // lose the rest at the next write.
    if (file.error() != QFileDevice::NoError) {
        IniFile ini;
        ini.m_unreadable = true;
        return ini;
    }
    return IniFile(std::move(bytes));
}

WriteMessages IniFile::writeMessages(const QString& path) {
    const QString message = messages::cannotWriteTo(path);
    return {message, message};
}

QString IniFile::fold(QStringView name) { return name.toString().toCaseFolded(); }

QString IniFile::rawValue(const KeyLine& line) const {
    const char* data = m_bytes.constData();
    qsizetype begin = line.valueStart;
    qsizetype end = line.end;
    trim(data, begin, end);
    // The length test keeps a lone quote character from being taken as both ends of a pair.
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
    // The cut comes after the quotes are gone. One byte is one character in Windows-1252, so it
    // falls at the same length as the cut in value().
    return fromWindows1252(QByteArrayView(data + begin, std::min(end - begin, kMaxValueLength)));
}

// Looks only at the parsed file: a key that exists only through setValue() gives 0.
int IniFile::lineOf(QStringView section, QStringView key) const {
    const auto s = m_sections.constFind(fold(section));
    if (s == m_sections.cend())
        return 0;
    const auto k = s->keys.constFind(fold(key));
    return k == s->keys.cend() ? 0 : k->number;
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
    const QString sectionName = fold(section);
    const QString keyName = fold(key);
    // A section with some keys set still falls through to the file for its other keys.
    if (const auto written = m_writtenBySection.constFind(sectionName); written != m_writtenBySection.cend()) {
        const Written& w = m_written[static_cast<std::size_t>(*written)];
        if (const auto entry = w.byKey.constFind(keyName); entry != w.byKey.cend()) {
            return w.entries[static_cast<std::size_t>(*entry)].second.left(kMaxValueLength);
        }
    }
    const auto s = m_sections.constFind(sectionName);
    if (s == m_sections.cend())
        return std::nullopt;
    const auto k = s->keys.constFind(keyName);
    if (k == s->keys.cend())
        return std::nullopt;
    return rawValue(*k);
}

QString IniFile::storedForm(QString value) {
    value = singleLine(std::move(value));
    // Quotes are added just where rawValue() would otherwise change the text: it would trim outer
    // blanks or strip a matching pair. The value "a" with its quotes is written as ""a"" and loses
    // only the outer pair when read.
    const bool quote =
        !value.isEmpty() &&
        (isBlank(value.front()) || isBlank(value.back()) ||
         (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front()));
    return quote ? u'"' + value + u'"' : value;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = fold(section);
    auto written = m_writtenBySection.constFind(sectionName);
    if (written == m_writtenBySection.cend()) {
        m_written.push_back({section, {}, {}});
        // Positions are kept instead of pointers, because m_written moves its elements when it
        // grows. The vectors also keep the order of first setting, which is the order new sections
        // and keys are written in.
        written = m_writtenBySection.insert(sectionName, static_cast<qsizetype>(m_written.size()) - 1);
    }
    Written& w = m_written[static_cast<std::size_t>(*written)];
    const QString keyName = fold(key);
    if (const auto entry = w.byKey.constFind(keyName); entry != w.byKey.cend()) {
        // Only the value changes; the key keeps the spelling it was first set with.
        w.entries[static_cast<std::size_t>(*entry)].second = singleLine(value);
        return;
    }
    w.byKey.insert(keyName, static_cast<qsizetype>(w.entries.size()));
    w.entries.emplace_back(key, singleLine(value));
}

QByteArray IniFile::toBytes() const {
    using Entry = std::pair<QString, QString>;
    const auto keyLine = [](const Entry& entry) {
        return toWindows1252(entry.first) + '=' + toWindows1252(storedForm(entry.second));
    };
    // Each change is a byte range of the file replaced by new text: a key line's content, or nothing at the
    // place where a section's new keys go. Everything between changes is copied unread.
    struct Change {
        qsizetype start;
        qsizetype end;
        QByteArray text;
    };
    std::vector<Change> changes;
    std::vector<const Written*> newSections;
    for (const Written& w : m_written) {
        const auto s = m_sections.constFind(fold(w.name));
        if (s == m_sections.cend()) {
            newSections.push_back(&w);
            continue;
        }
        QByteArray added;
        for (const Entry& entry : w.entries) {
            // The replaced range is the whole line without its line end, so indentation and blanks
            // around "=" go, and the key takes the spelling given to setValue().
            const auto k = s->keys.constFind(fold(entry.first));
            if (k != s->keys.cend())
                changes.push_back({k->start, k->end, keyLine(entry)});
            else
                added += keyLine(entry) + "\r\n";
        }
        // A section's new keys form one insertion, which keeps them in order whatever the sort
        // does with equal positions.
        if (!added.isEmpty())
            changes.push_back({s->appendAt, s->appendAt, s->appendNeedsLineEnd ? "\r\n" + added : added});
    }
    // An insertion goes before a key line that starts where it stands.
    std::sort(changes.begin(), changes.end(),
              [](const Change& a, const Change& b) { return a.start != b.start ? a.start < b.start : a.end < b.end; });

    qsizetype size = m_bytes.size();
    for (const Change& change : changes)
        size += change.text.size() - (change.end - change.start);
    QByteArray out;
    out.reserve(size + 64 * static_cast<qsizetype>(newSections.size()));
    qsizetype copied = 0;
    // With "[a]\nx=1\n", x set to 22 and y to 3, the changes are bytes 4 to 7 becoming "x=22" and
    // an insertion of "y=3\r\n" at 8. The result is "[a]\nx=22\ny=3\r\n", 8 + 1 + 5 = 14 bytes.
    // The ranges must be sorted and must not overlap, or sliced() would get a negative length.
    for (const Change& change : changes) {
        out += QByteArrayView(m_bytes).sliced(copied, change.start - copied);
        out += change.text;
        copied = change.end;
    }
    out += QByteArrayView(m_bytes).sliced(copied);
    for (const Written* w : newSections) {
        // A header has to start its own line, so a last line without a line end gets one first.
        if (!out.isEmpty() && !out.endsWith('\n') && !out.endsWith('\r'))
            out += "\r\n";
        out += '[' + toWindows1252(w->name) + "]\r\n";
        for (const Entry& entry : w->entries)
            out += keyLine(entry) + "\r\n";
    }
    return out;
}

void IniFile::write(const QString& path) const { writeFileSafely(path, toBytes(), writeMessages(path)); }

} // namespace vintrel
