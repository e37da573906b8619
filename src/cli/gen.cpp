#include "cli/gen.h"

#include "core/error.h"
#include "core/form/tform1.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesink.h"

#include <QSaveFile>

#include <optional>
#include <variant>

namespace vintrel {

namespace {

QString usage() {
    return QStringLiteral("Aufruf: vintrel-gen [-o DATEI] PROJEKT\n"
                          "Lädt das Projekt PROJEKT (die .vtf-Datei mit ihren .vtr- und .vts-Dateien), erzeugt\n"
                          "die Seite und schreibt sie nach DATEI, bei \"-\" auf die Standardausgabe, ohne -o in\n"
                          "die Ausgabedatei, die das Projekt nennt.\n"
                          "\n"
                          "  -o DATEI   Ausgabedatei\n"
                          "  --help     diese Hilfe\n"
                          "  --version  Versionsnummer\n");
}

void print(QIODevice& device, const QString& text) { device.write(text.toLocal8Bit()); }

struct Options {
    QString project;
    std::optional<QString> output;
};

// The options, or the reason they are wrong.
std::variant<Options, QString> parse(const QStringList& arguments) {
    Options options;
    bool haveProject = false;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == u"--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == u"-o") {
            if (options.output)
                return QStringLiteral("-o ist mehrfach angegeben");
            if (i + 1 == arguments.size())
                return QStringLiteral("-o braucht einen Dateinamen");
            options.output = arguments[++i];
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(u'-')) {
            return QStringLiteral("unbekannte Option %1").arg(argument);
        } else if (haveProject) {
            return QStringLiteral("mehr als ein Projekt angegeben");
        } else {
            options.project = argument;
            haveProject = true;
        }
    }
    if (!haveProject)
        return QStringLiteral("kein Projekt angegeben");
    return options;
}

} // namespace

int runGen(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    if (arguments.contains(u"--help")) {
        print(out, usage());
        return 0;
    }
    if (arguments.contains(u"--version")) {
        print(out, QStringLiteral("vintrel-gen " VINTREL_VERSION "\n"));
        return 0;
    }
    const auto parsed = parse(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        print(err, QStringLiteral("vintrel-gen: %1\n").arg(*problem) + usage());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);

    HeadlessDialogs dialogs;
    TForm1 form(dialogs, {}, {});
    form.FormCreate();
    // The same load as the window's, through the dispatch point; the page comes from the same generator as
    // "Quelltext erstellen", streamed to its target instead of gathered in the text area.
    form.dispatch([&] { form.loadProject(options.project); });
    if (dialogs.shown().isEmpty()) {
        form.dispatch([&] {
            // Checked before anything is written: a page that stops short must reach no output.
            if (pageStopsShort(form.menuTree(), form.records()))
                throw Error(invalidIndexMessage());
            const QString target = options.output.value_or(form.filename.text());
            if (target.isEmpty())
                throw Error(QStringLiteral("Dateiname wurde nicht angegeben."));
            if (target == u"-" && options.output) {
                Windows1252Sink sink([&out](QByteArrayView bytes) {
                    if (out.write(bytes.data(), bytes.size()) != bytes.size())
                        throw Error(QStringLiteral("Stream-Write-Fehler"));
                });
                (void)form.writePage(sink);
                sink.flush();
            } else {
                QSaveFile file(target);
                if (!file.open(QIODevice::WriteOnly))
                    throw Error(QStringLiteral("Datei %1 kann nicht erstellt werden").arg(target));
                Windows1252Sink sink([&file](QByteArrayView bytes) {
                    if (file.write(bytes.data(), bytes.size()) != bytes.size())
                        throw Error(QStringLiteral("Stream-Write-Fehler"));
                });
                (void)form.writePage(sink);
                sink.flush();
                if (!file.commit())
                    throw Error(QStringLiteral("Stream-Write-Fehler"));
            }
        });
    }
    if (!dialogs.shown().isEmpty()) {
        print(err, dialogs.shown().join(u'\n') + u'\n');
        return 1;
    }
    return 0;
}

} // namespace vintrel
