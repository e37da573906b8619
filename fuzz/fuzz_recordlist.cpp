// Any bytes as a record list file. The lines read are written and read back unchanged.
#include "core/cp1252.h"
#include "core/menu/linelist.h"
#include "core/project/projectfiles.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    LineList records;
    records.setText(recordListText(QByteArrayView(data, static_cast<qsizetype>(size))));
    const QByteArray written = toWindows1252(records.text());
    LineList again;
    again.setText(recordListText(written));
    if (again.lines() != records.lines() || toWindows1252(again.text()) != written)
        std::abort();
    return 0;
}
