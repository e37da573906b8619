// Writes a page through the window's own commands, for the browser test: a plain item, two items with
// sub-items and settings that show in the browser; or, with "names", items whose names hold the characters
// that the page's quotes and script must survive.
//   writepage <output file> [names]
#include "core/form/tform1.h"
#include "core/menu/menutree.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

using namespace vintrel;

namespace {

class PrintingDialogs final : public Dialogs {
public:
    int failures = 0;
    void showError(const QString&, const QString& text) override { report(text); }
    void showMessage(const QString&, const QString& text) override { report(text); }
    std::optional<QString> runFileDialog(const FileDialog&) override { return std::nullopt; }
    std::optional<std::int32_t> runColorDialog(std::int32_t, std::array<std::int32_t, 16>&) override {
        return std::nullopt;
    }
    void beep() override {}

private:
    void report(const QString& text) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        ++failures;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool names = argc == 3 && qstrcmp(argv[2], "names") == 0;
    if (argc != 2 && !names) {
        std::fprintf(stderr, "usage: writepage <output file> [names]\n");
        return 2;
    }
    PrintingDialogs dialogs;
    TForm1 form(dialogs, {}, [] { return QStringList(); });
    form.FormCreate();

    const QStringList outline =
        names ? QStringList{QStringLiteral("0 Tom's;;;0"),          QStringLiteral("1 Eins;eins.htm;;0"),
                            QStringLiteral("0 Say \"hi\";;;0"),     QStringLiteral("1 Zwei;zwei.htm;;0"),
                            QStringLiteral("0 a\\b;;;0"),           QStringLiteral("1 Drei;drei.htm;;0"),
                            QStringLiteral("0 x</script>y;;;0"),    QStringLiteral("1 Vier;vier.htm;;0"),
                            QStringLiteral("0 Tipps & Tricks;;;0"), QStringLiteral("1 Fünf;fuenf.htm?a=\"1\";_self;0"),
                            QStringLiteral("0 Ende;e\"nde.htm;;0")}
              : QStringList{QStringLiteral("0 Start;start.htm;;0"),    QStringLiteral("0 Produkte;;;0"),
                            QStringLiteral("1 Räder;raeder.htm;;0"),   QStringLiteral("1 Rahmen;rahmen.htm;_blank;0"),
                            QStringLiteral("0 Über uns;;;0"),          QStringLiteral("1 Team;team.htm;;0"),
                            QStringLiteral("0 Kontakt;kontakt.htm;;0")};
    MenuTree& tree = form.menuTree();
    MenuNode* top = nullptr;
    QStringList records;
    for (const QString& entry : outline) {
        const QString record = entry.mid(2);
        const QString name = record.section(u';', 0, 0);
        if (entry.startsWith(u'0'))
            top = tree.addChild(nullptr, name);
        else
            tree.addChild(top, name);
        records.append(record);
    }
    form.records().setLines(records);

    form.titlename.setText(QStringLiteral("Fahrräder"));
    // A family name in CSS quotes stands inside the body's style attribute.
    form.cbfont.setText(names ? QStringLiteral("\"Liberation Sans\"") : QStringLiteral("Liberation Sans"));
    form.fontsize.setText(QStringLiteral("16"));
    form.ufontsize.setText(QStringLiteral("13"));
    form.leftmar.setText(QStringLiteral("24"));
    form.Panel2.setColor(0x00E6F0FA);
    form.Panel6.setColor(0x000060C0);
    for (CheckBox* flag : {&form.titlestandard, &form.fontstandard, &form.upointstandard, &form.bgroundstandard,
                           &form.hoverstandard, &form.linkstandard})
        flag->setChecked(false);
    form.linku.setChecked(false);

    form.ToolButton1.click();
    form.filename.setText(QString::fromLocal8Bit(argv[1]));
    form.ToolButton13.click();
    return dialogs.failures == 0 ? 0 : 1;
}
