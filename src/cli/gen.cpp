// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/gen.h"

#include "cli/backgroundwriter.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/project/check.h"
#include "core/project/project.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"
#include "core/site/siteupdate.h"

#include <QFileDevice>
#include <QFileInfo>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <variant>

namespace vintrel {

namespace {

QString usage() {
    return QStringLiteral(
        "Aufruf: vintrel-gen [-o DATEI] [--accessible] [--check [--strict]] [--into ORDNER [--dry-run]] PROJEKT\n"
        "Lädt das Projekt PROJEKT (die .vtf-Datei mit ihren .vtr- und .vts-Dateien), erzeugt\n"
        "die Seite und schreibt sie nach DATEI, bei \"-\" auf die Standardausgabe, ohne -o in\n"
        "die Ausgabedatei, die das Projekt nennt. Mit --accessible ist es statt der klassischen\n"
        "Seite die barrierefreie: gültiges HTML in UTF-8, das Menü eine Navigation aus Listen,\n"
        "jeder Block hinter einer Schaltfläche, die sagt, ob er offen ist, jeder Link auch ohne\n"
        "Skript erreichbar. Mit --check wird keine Seite geschrieben: jeder Befund, an dem die\n"
        "veröffentlichte Seite scheitern würde, steht als eine Zeile\n"
        "\"DATEI:ZEILE: Fehler: TEXT [code]\" oder \"DATEI:ZEILE: Warnung: TEXT [code]\" auf der\n"
        "Standardausgabe. Relative Links gelten vom Ordner der Ausgabedatei aus. Exit-Status 0:\n"
        "kein Befund oder nur Warnungen, 1: ein Fehler, 2: falscher Aufruf.\n"
        "Mit --into setzt vintrel-gen das barrierefreie Menü in jede Seite der Website im Ordner\n"
        "ORDNER ein: in jede *.htm- und *.html-Datei, auch in Unterordnern (nicht in Ordnern,\n"
        "deren Name mit einem Punkt beginnt), die die beiden Marken unten trägt. Sie stehen im\n"
        "<body> dort, wo das Menü hingehört; was zwischen ihnen steht, wird ersetzt, jedes Byte\n"
        "außerhalb bleibt, wie es war, auch die Kodierung und die Zeilenenden der Seite. Der\n"
        "Link zur Seite selbst ist markiert (aria-current=\"page\"), sein Block beim Laden offen.\n"
        "Die Seiten verweisen auf vintrel-menu.css und vintrel-menu.js, die derselbe Lauf in\n"
        "ORDNER schreibt, und auf jeden Link mit einem Pfad von ihrem eigenen Ordner aus. Je\n"
        "Seite eine Zeile auf der Standardausgabe: \"SEITE: geändert\", \"SEITE: unverändert\"\n"
        "oder \"SEITE: ohne Marke\"; Fehler als \"SEITE: Fehler: TEXT\" auf der\n"
        "Standardfehlerausgabe. Alle Seiten oder keine: sind die Marken einer Seite fehlerhaft\n"
        "oder kann eine Seite nicht geschrieben werden, bleibt jede Seite, wie sie war. Eine\n"
        "Seite, deren Menü schon stimmt, wird nicht geschrieben. Exit-Status 0: jede Seite mit\n"
        "Marken ist aktuell, 1: eine Seite konnte nicht aktualisiert werden, 2: falscher Aufruf.\n"
        "\n"
        "  -o DATEI      Ausgabedatei, mit --check und --into: die Seite, von deren Ordner aus Links gelten\n"
        "  --accessible  die barrierefreie Seite statt der klassischen, mit --check: für sie prüfen\n"
        "  --check       das Projekt prüfen, keine Seite schreiben\n"
        "  --strict      mit --check: Warnungen zählen wie Fehler\n"
        "  --into ORDNER  das Menü in die Seiten der Website im Ordner ORDNER einsetzen\n"
        "  --dry-run     mit --into: melden, was sich ändern würde, nichts schreiben\n"
        "  --help        diese Hilfe\n"
        "  --version     Versionsnummer\n"
        "\n"
        "Befunde von --check:\n"
        "  link-missing         Fehler: ein relativer Link führt zu keiner Datei\n"
        "  picture-missing      Fehler: das Hintergrundbild fehlt\n"
        "  name-duplicate       Fehler: zwei Einträge mit Untereinträgen heißen gleich (nicht mit --accessible)\n"
        "  name-breaks-toggle   Fehler: \"%\" im Namen eines Eintrags mit Untereinträgen (nicht mit --accessible)\n"
        "  records-mismatch     Fehler: Satzliste und Menü sind verschieden lang\n"
        "  name-empty           Warnung: ein Eintrag ohne Namen\n"
        "  link-empty           Warnung: ein Eintrag ohne Untereinträge und ohne Link\n"
        "  link-unsafe          Warnung: ein Link mit javascript: oder data:\n"
        "  contrast             Warnung: eine Farbe auf dem Hintergrund unter 4,5:1\n"
        "  level-three          Warnung: ein Eintrag unter einem Untereintrag (nicht mit --accessible)\n"
        "\n"
        "Marken für --into, je eine Zeile im <body> jeder Seite:\n"
        "  <!-- vintrel-menu -->    hier beginnt das Menü (Leerzeichen im Kommentar sind frei)\n"
        "  <!-- /vintrel-menu -->   hier endet es; was dazwischen steht, ersetzt jeder Lauf\n");
}

// After resolving symlinks: the same file on disk, or, for a file not there yet, the same name in the same
// folder.
bool sameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    const auto place = [](const QString& path) {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
    };
    return place(a) == place(b);
}

// Standard output is closed here so that a failure of its last write or of the close itself is noticed
// while there is still an exit code to report it with.
bool writeAndClose(QIODevice& out, const QByteArray& bytes) {
    const bool written = out.write(bytes) == bytes.size();
    out.close();
    const auto* file = qobject_cast<const QFileDevice*>(&out);
    return written && (!file || file->error() == QFileDevice::NoError);
}

// The page in the form asked for, handed to `output` in its sink's chunks: the classic page in Windows-1252, the
// accessible one in the UTF-8 it declares. The caller has made sure it does not stop short.
void writePage(const Project& project, bool accessible, const std::function<void(QByteArrayView)>& output) {
    if (accessible) {
        Utf8Sink sink(output);
        (void)writeAccessiblePage(project.settings(), project.menu(), project.records(), sink);
        sink.flush();
    } else {
        Windows1252Sink sink(output);
        (void)project.writePage(sink);
        sink.flush();
    }
}

// The page in the sink's chunks, then closed as writeAndClose() does.
void writeToStandardOutput(const Project& project, bool accessible, QIODevice& out) {
    bool written = true;
    writePage(project, accessible, [&](QByteArrayView bytes) {
        if (written && out.write(bytes.data(), bytes.size()) != bytes.size())
            written = false;
    });
    if (!writeAndClose(out, {}) || !written)
        throw Error(messages::streamWriteError());
}

void print(QIODevice& device, const QString& text) { device.write(text.toLocal8Bit()); }

struct Options {
    QString project;
    std::optional<QString> output;
    bool accessible = false;
    bool check = false;
    bool strict = false;
    std::optional<QString> into;
    bool dryRun = false;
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
        } else if (!optionsEnded && argument == u"--accessible") {
            options.accessible = true;
        } else if (!optionsEnded && argument == u"--check") {
            options.check = true;
        } else if (!optionsEnded && argument == u"--strict") {
            options.strict = true;
        } else if (!optionsEnded && argument == u"--into") {
            if (options.into)
                return QStringLiteral("--into ist mehrfach angegeben");
            if (i + 1 == arguments.size())
                return QStringLiteral("--into braucht einen Ordner");
            options.into = arguments[++i];
        } else if (!optionsEnded && argument == u"--dry-run") {
            options.dryRun = true;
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
    if (options.strict && !options.check)
        return QStringLiteral("--strict gilt nur mit --check");
    if (options.dryRun && !options.into)
        return QStringLiteral("--dry-run gilt nur mit --into");
    if (options.into && options.check)
        return QStringLiteral("--into und --check schließen einander aus");
    if (options.into && options.output && *options.output == u"-")
        return QStringLiteral("--into schreibt nicht auf die Standardausgabe");
    return options;
}

// The findings on `out`, one line each, written as they come; the page is never written.
int check(const Project& project, const Options& options, QIODevice& out, QIODevice& err) {
    const QString page = options.output && *options.output != u"-" ? *options.output : project.settings().outputFile;
    constexpr qsizetype kChunk = 1 << 16;
    QByteArray report;
    bool written = true;
    bool failed = false;
    const auto flush = [&] {
        written = written && out.write(report) == report.size();
        report.clear();
    };
    checkProject(project.menu(), project.records(), project.settings(), checkFiles(options.project, page),
                 options.accessible ? PageForm::Accessible : PageForm::Classic, [&](Finding&& finding) {
                     failed = failed || failsCheck(finding, options.strict);
                     report += (formatFinding(finding) + u'\n').toLocal8Bit();
                     if (report.size() >= kChunk)
                         flush();
                 });
    if (!writeAndClose(out, report) || !written) {
        print(err, errorDisplayText(messages::streamWriteError()) + u'\n');
        return 1;
    }
    return failed ? 1 : 0;
}

// The menu in the site's pages: a line a page on `out`, the errors on `err`.
int into(const Project& project, const Options& options, QIODevice& out, QIODevice& err) {
    if (project.pageStopsShort())
        throw Error(messages::invalidIndex());
    SiteUpdate update;
    update.siteFolder = *options.into;
    update.linkFolder = linkFolderOf(options.project, options.output.value_or(project.settings().outputFile));
    update.dryRun = options.dryRun;
    const SiteReport report = updateSite(project.settings(), project.menu(), project.records(), update);
    QString errors;
    for (const QString& line : report.errorLines())
        errors += line + u'\n';
    print(err, errors);
    // A line at a time: the report of a large site is not held twice over.
    bool written = true;
    report.forEachLine([&](const QString& line) {
        const QByteArray bytes = (line + u'\n').toLocal8Bit();
        written = written && out.write(bytes) == bytes.size();
    });
    if (!writeAndClose(out, {}) || !written) {
        print(err, errorDisplayText(messages::streamWriteError()) + u'\n');
        return 1;
    }
    return report.failed ? 1 : 0;
}

} // namespace

int runGen(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const auto answer = [&](const QString& text) {
        if (writeAndClose(out, text.toLocal8Bit()))
            return 0;
        print(err, errorDisplayText(messages::streamWriteError()) + u'\n');
        return 1;
    };
    if (arguments.contains(u"--help"))
        return answer(usage());
    if (arguments.contains(u"--version"))
        return answer(QStringLiteral("vintrel-gen " VINTREL_VERSION "\n"));
    const auto parsed = parse(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        print(err, QStringLiteral("vintrel-gen: %1\n").arg(*problem) + usage());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);

    Project project;
    try {
        project.load(options.project);
        if (options.check)
            return check(project, options, out, err);
        if (options.into)
            return into(project, options, out, err);
        // Asked before anything is written: a page that stops short must reach no output.
        if (project.pageStopsShort())
            throw Error(messages::invalidIndex());
        const QString target = options.output.value_or(project.settings().outputFile);
        if (target.isEmpty())
            throw Error(messages::noFileName());
        if (target == u"-" && options.output) {
            writeToStandardOutput(project, options.accessible, out);
            return 0;
        }
        const ProjectFileNames own(options.project);
        for (const QString& file : {own.outline, own.records, own.settings}) {
            if (sameFile(target, file))
                throw Error(messages::outputIsProjectFile(target));
        }
        StreamedFile file(target, streamMessages(target));
        file.open();
        BackgroundWriter writer([&file](QByteArrayView bytes) { file.write(bytes); });
        writePage(project, options.accessible, [&writer](QByteArrayView bytes) { writer.write(bytes); });
        writer.finish();
        // Nothing reads the menu any more: it is freed while the disk takes the page.
        std::jthread freeing([&project] { project.discardMenu(); });
        file.commit();
    } catch (...) {
        print(err, errorDisplayText(currentErrorMessage()) + u'\n');
        return 1;
    }
    return 0;
}

} // namespace vintrel
