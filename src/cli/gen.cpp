#include "cli/gen.h"

#include "cli/backgroundwriter.h"
#include "core/error.h"
#include "core/messages.h"
#include "core/page/pagesink.h"
#include "core/project/project.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"

#include <QFileDevice>
#include <QFileInfo>

#include <optional>
#include <sys/stat.h>
#include <thread>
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

// The page in the sink's chunks, then closed as writeAndClose() does.
void writeToStandardOutput(const Project& project, QIODevice& out) {
    bool written = true;
    Windows1252Sink sink([&](QByteArrayView bytes) {
        if (written && out.write(bytes.data(), bytes.size()) != bytes.size())
            written = false;
    });
    (void)project.writePage(sink);
    sink.flush();
    if (!writeAndClose(out, {}) || !written)
        throw Error(messages::streamWriteError());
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
        // Asked before anything is written: a page that stops short must reach no output.
        if (project.pageStopsShort())
            throw Error(messages::invalidIndex());
        const QString target = options.output.value_or(project.settings().outputFile);
        if (target.isEmpty())
            throw Error(messages::noFileName());
        if (target == u"-" && options.output) {
            writeToStandardOutput(project, out);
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
        Windows1252Sink sink([&writer](QByteArrayView bytes) { writer.write(bytes); });
        (void)project.writePage(sink);
        sink.flush();
        writer.finish();
        // Nothing reads the menu any more: it is freed while the disk takes the page.
        std::jthread freeing([&project] { project.menu().clear(); });
        file.commit();
    } catch (...) {
        print(err, errorDisplayText(currentErrorMessage()) + u'\n');
        return 1;
    }
    return 0;
}

} // namespace vintrel
