// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a record list file. The lines read are those of the text up to the first NUL split as the
// record list splits a text, and they are written and read back unchanged.
#include "core/cp1252.h"
#include "core/menu/linelist.h"
#include "core/project/projectfiles.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const QStringList lines = recordListLines(bytes);
    const auto nul = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const QByteArrayView beforeNul = nul ? bytes.first(nul - data) : bytes;
    if (lines != LineList::splitText(fromWindows1252(beforeNul)))
        std::abort();

    LineList records;
    records.setLines(lines);
    const QByteArray written = toWindows1252(records.text());
    if (recordListLines(written) != lines)
        std::abort();
    return 0;
}
