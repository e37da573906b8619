// Any bytes as the settings file beside a small menu, loaded the way the window loads a project: the load
// never crashes, stops only with the integer error, and leaves every control with a value it could hold.
#include "core/cp1252.h"
#include "core/form/mainform.h"
#include "fuzzfiles.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

using vintrel::fuzz::put;
using vintrel::fuzz::scratchTemplate;

bool holdable(const vintrel::EditField& field) {
    const QString text = field.text();
    return text.size() <= 1023 && !text.contains(u'\r') && !text.contains(u'\n') && vintrel::fitsWindows1252(text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vintrel;
    static QTemporaryDir dir(scratchTemplate());
    static const QString project = dir.filePath(QStringLiteral("menu.vtf"));
    static const bool menu = put(project, "Home\r\n\tA\r\nLinks\r\n") &&
                             put(dir.filePath(QStringLiteral("menu.vtr")), "Home;h;;0\r\nA;a;;1\r\nLinks;l;;0\r\n");
    if (!menu || !put(dir.filePath(QStringLiteral("menu.vts")), QByteArrayView(data, static_cast<qsizetype>(size))))
        std::abort();

    HeadlessDialogs dialogs;
    MainForm form(dialogs, {}, {});
    form.start();
    form.dispatch([&] { form.loadProject(project); });
    if (dialogs.shown().size() > 1)
        std::abort();
    const bool complete = dialogs.shown().isEmpty();
    if (!complete && !dialogs.shown().front().endsWith(QStringLiteral("ist kein gültiger Integerwert.")))
        std::abort();

    const std::initializer_list<const EditField*> texts{&form.font, &form.alternativeFont, &form.backgroundPicture,
                                                        &form.title, &form.outputFile};
    for (const EditField* field : texts) {
        if (!holdable(*field))
            std::abort();
    }
    for (const SpinBox* spin : {&form.fontSize, &form.subItemFontSize, &form.subItemLeftMargin}) {
        if (spin->value() < spin->minValue() || spin->value() > spin->maxValue() || !holdable(*spin))
            std::abort();
    }
    // The couplings have the last word over the file.
    if (complete && form.subItemFontSize.value() == 0 && form.subItemLeftMargin.value() == 0 &&
        !form.subItemStandard.isChecked())
        std::abort();
    if (complete && form.backgroundPicture.text().isEmpty() && !form.backgroundPictureStandard.isChecked())
        std::abort();
    if (form.menuTree().count() != 3 || form.records().lines().count() != 3)
        std::abort();
    return 0;
}
