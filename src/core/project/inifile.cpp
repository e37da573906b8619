#include "core/project/inifile.h"

#include "core/cp1252.h"
#include "core/error.h"
#include "core/safefile.h"

#include <QFile>

#include <unordered_map>

namespace vintrel {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// [begin, end) with the blanks at both ends taken off.
void trim(const char* data, qsizetype& begin, qsizetype& end) {
    while (begin < end && isBlank(data[begin]))
        ++begin;
    while (end > begin && isBlank(data[end - 1]))
        --end;
}

QString singleLine(QString value) {
    value.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return value;
}

} // namespace

IniFile::IniFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    const char* data = m_bytes.constData();
    const qsizetype n = m_bytes.size();
    Section* current = nullptr;
    qsizetype start = 0;
    while (start < n) {
        qsizetype end = start;
        while (end < n && data[end] != '\r' && data[end] != '\n')
            ++end;
        qsizetype lineEnd = 0;
        if (end < n)
            lineEnd = data[end] == '\r' && end + 1 < n && data[end + 1] == '\n' ? 2 : 1;
        Line line{start, end - start, lineEnd, -1};
        const int index = static_cast<int>(m_lines.size());

        qsizetype first = start;
        qsizetype last = end;
        trim(data, first, last);
        if (first < last && data[first] == '[') {
            qsizetype close = first + 1;
            while (close < last && data[close] != ']')
                ++close;
            if (close < last) {
                qsizetype nameBegin = first + 1;
                qsizetype nameEnd = close;
                trim(data, nameBegin, nameEnd);
                const QString name = fold(fromWindows1252(QByteArrayView(data + nameBegin, nameEnd - nameBegin)));
                // A repeated section is shadowed by the first one, keys and all.
                current = m_sections.contains(name) ? nullptr : &m_sections[name];
                if (current)
                    current->lastKeyLine = index;
            }
        } else if (first < last && data[first] != ';' && current) {
            qsizetype equals = first;
            while (equals < last && data[equals] != '=')
                ++equals;
            if (equals < last) {
                qsizetype keyEnd = equals;
                trim(data, first, keyEnd);
                line.valueStart = equals + 1;
                const QString key = fold(fromWindows1252(QByteArrayView(data + first, keyEnd - first)));
                if (!current->keys.contains(key))
                    current->keys.insert(key, index);
                current->lastKeyLine = index;
            }
        }
        m_lines.push_back(line);
        start = end + lineEnd;
    }
}

IniFile IniFile::fromFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return IniFile();
    // A FIFO or a device is never opened: reading it could block or never end.
    if (!isRegularFile(path) || !file.open(QIODevice::ReadOnly)) {
        IniFile ini;
        ini.m_unreadable = true;
        return ini;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        IniFile ini;
        ini.m_unreadable = true;
        return ini;
    }
    return IniFile(std::move(bytes));
}

WriteMessages IniFile::writeMessages(const QString& path) {
    const QString message = QStringLiteral("nach %1 kann nicht geschrieben werden").arg(path);
    return {message, message};
}

QString IniFile::fold(QStringView name) { return name.toString().toCaseFolded(); }

QString IniFile::rawValue(const Line& line) const {
    const char* data = m_bytes.constData();
    qsizetype begin = line.valueStart;
    qsizetype end = line.start + line.length;
    trim(data, begin, end);
    if (end - begin >= 2 && (data[begin] == '"' || data[begin] == '\'') && data[end - 1] == data[begin]) {
        ++begin;
        --end;
    }
    return fromWindows1252(QByteArrayView(data + begin, std::min(end - begin, kMaxValueLength)));
}

std::optional<QString> IniFile::value(QStringView section, QStringView key) const {
    const QString sectionName = fold(section);
    const QString keyName = fold(key);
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
    return rawValue(m_lines[static_cast<std::size_t>(*k)]);
}

QString IniFile::storedForm(QString value) {
    value = singleLine(std::move(value));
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
        written = m_writtenBySection.insert(sectionName, static_cast<qsizetype>(m_written.size()) - 1);
    }
    Written& w = m_written[static_cast<std::size_t>(*written)];
    const QString keyName = fold(key);
    if (const auto entry = w.byKey.constFind(keyName); entry != w.byKey.cend()) {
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
    std::unordered_map<int, const Entry*> replaced;
    std::unordered_map<int, std::vector<const Entry*>> appended;
    std::vector<const Written*> newSections;
    for (const Written& w : m_written) {
        const auto s = m_sections.constFind(fold(w.name));
        if (s == m_sections.cend()) {
            newSections.push_back(&w);
            continue;
        }
        for (const Entry& entry : w.entries) {
            const auto k = s->keys.constFind(fold(entry.first));
            if (k != s->keys.cend())
                replaced[*k] = &entry;
            else
                appended[s->lastKeyLine].push_back(&entry);
        }
    }

    QByteArray out;
    out.reserve(m_bytes.size() + 64 * static_cast<qsizetype>(m_written.size()));
    for (int i = 0; i < static_cast<int>(m_lines.size()); ++i) {
        const Line& line = m_lines[static_cast<std::size_t>(i)];
        if (const auto r = replaced.find(i); r != replaced.end())
            out += keyLine(*r->second);
        else
            out += QByteArrayView(m_bytes.constData() + line.start, line.length);
        out += QByteArrayView(m_bytes.constData() + line.start + line.length, line.lineEnd);
        if (const auto a = appended.find(i); a != appended.end()) {
            if (line.lineEnd == 0)
                out += "\r\n";
            for (const Entry* entry : a->second)
                out += keyLine(*entry) + "\r\n";
        }
    }
    for (const Written* w : newSections) {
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
