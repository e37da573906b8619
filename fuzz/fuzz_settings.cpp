// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the settings file beside a small menu, loaded as a project: the load never crashes, stops only with
// the integer error, and leaves every setting with a value its control in the window could hold.
#include "core/cp1252.h"
#include "core/error.h"
#include "core/project/project.h"
#include "fuzzfiles.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using vintrel::fuzz::put;
using vintrel::fuzz::scratchTemplate;

bool holdable(const QString& text) {
    return text.size() <= 1023 && !text.contains(u'\r') && !text.contains(u'\n') && vintrel::fitsWindows1252(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir dir(scratchTemplate());
    static const QString path = dir.filePath(QStringLiteral("menu.vtf"));
    static const bool menu = put(path, "Home\r\n\tA\r\nLinks\r\n") &&
                             put(dir.filePath(QStringLiteral("menu.vtr")), "Home;h;;0\r\nA;a;;1\r\nLinks;l;;0\r\n");
    if (!menu || !put(dir.filePath(QStringLiteral("menu.vts")), QByteArrayView(data, static_cast<qsizetype>(size))))
        std::abort();

    Project project;
    bool complete = true;
    try {
        project.load(path);
    } catch (const Error& error) {
        if (!errorDisplayText(error.message()).endsWith(QStringLiteral("ist kein gültiger Integerwert.")))
            std::abort();
        complete = false;
    }

    for (std::size_t row = 0; row < pageSettingTable().size(); ++row) {
        const SettingValue value = project.setting(row);
        switch (pageSettingTable()[row].kind) {
        case SettingKind::Text:
            if (!holdable(std::get<QString>(value)))
                std::abort();
            break;
        case SettingKind::Integer:
            if (std::get<std::int32_t>(value) < kSpinMinimum || std::get<std::int32_t>(value) > kSpinMaximum)
                std::abort();
            break;
        case SettingKind::Choice:
            // A number the file brings outside the entries is read as the default.
            if (std::get<std::int32_t>(value) < 0 || std::get<std::int32_t>(value) > pageSettingTable()[row].maximum)
                std::abort();
            break;
        case SettingKind::Flag:
        case SettingKind::Color:
            break;
        }
    }
    // The couplings have the last word over the file.
    const PageSettings& settings = project.settings();
    if (complete && settings.subItemFontSize == 0 && settings.subItemLeftMargin == 0 && !settings.subItemStandard)
        std::abort();
    if (complete && settings.backgroundPicture.isEmpty() && !settings.backgroundPictureStandard)
        std::abort();
    if (project.menu().count() != 3 || project.records().count() != 3)
        std::abort();
    return 0;
}
