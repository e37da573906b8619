// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a settings file, then one key written: the key reads back as written, every other key of
// the project's section reads as before, and a file written twice does not change the second time.
#include "core/cp1252.h"
#include "core/project/inifile.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    // The first byte splits the input into the key's value and the file.
    if (size == 0)
        return 0;
    const std::size_t valueSize = std::min<std::size_t>(data[0], size - 1);
    const QString value = fromWindows1252(QByteArrayView(data + 1, static_cast<qsizetype>(valueSize)));
    const QByteArray file(reinterpret_cast<const char*>(data + 1 + valueSize),
                          static_cast<qsizetype>(size - 1 - valueSize));

    static const QStringList keys{QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("cbfont"),
                                  QStringLiteral("panel1"), QString()};
    const QString section = QStringLiteral("Main");
    const QString written = keys[data[0] % keys.size()];

    IniFile ini(file);
    std::vector<std::optional<QString>> before;
    for (const QString& key : keys)
        before.push_back(ini.value(section, key));
    ini.setValue(section, written, value);
    const QByteArray bytes = ini.toBytes();
    const IniFile reread(bytes);

    QString expected = value;
    expected.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    expected.truncate(IniFile::kMaxValueLength);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const std::optional<QString> now = reread.value(section, keys[i]);
        if (keys[i].compare(written, Qt::CaseInsensitive) == 0 ? now != expected : now != before[std::size_t(i)])
            std::abort();
    }
    IniFile twice(bytes);
    twice.setValue(section, written, value);
    if (twice.toBytes() != bytes)
        std::abort();
    return 0;
}
