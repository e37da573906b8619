// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/gen.h"

#include "cli/backgroundwriter.h"
#include "core/error.h"
#include "core/import/ownpage.h"
#include "core/import/pageimport.h"
#include "core/import/siteimport.h"
#include "core/links/sitelinks.h"
#include "core/messages.h"
#include "core/page/accessiblepage.h"
#include "core/page/pagesink.h"
#include "core/project/check.h"
#include "core/project/project.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"
#include "core/site/sitemark.h"
#include "core/site/siteupdate.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <variant>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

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
    // The page to read a menu from; the project is then -o's.
    std::optional<QString> import;
    bool force = false;
    // With a site's folder for --import: the old copies of its menu marked too.
    bool mark = false;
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
                return messages::optionTwice(argument);
            if (i + 1 == arguments.size())
                return messages::optionNeedsFileName(argument);
            options.output = arguments[++i];
        } else if (!optionsEnded && argument == u"--accessible") {
            options.accessible = true;
        } else if (!optionsEnded && argument == u"--check") {
            options.check = true;
        } else if (!optionsEnded && argument == u"--strict") {
            options.strict = true;
        } else if (!optionsEnded && argument == u"--into") {
            if (options.into)
                return messages::optionTwice(argument);
            if (i + 1 == arguments.size())
                return messages::optionNeedsFolder(argument);
            options.into = arguments[++i];
        } else if (!optionsEnded && argument == u"--dry-run") {
            options.dryRun = true;
        } else if (!optionsEnded && argument == u"--import") {
            if (options.import)
                return messages::optionTwice(argument);
            if (i + 1 == arguments.size())
                return messages::optionNeedsFileName(argument);
            options.import = arguments[++i];
        } else if (!optionsEnded && argument == u"--force") {
            options.force = true;
        } else if (!optionsEnded && argument == u"--mark") {
            options.mark = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.startsWith(u'-')) {
            return messages::unknownOption(argument);
        } else if (haveProject) {
            return messages::moreThanOneProject();
        } else {
            options.project = argument;
            haveProject = true;
        }
    }
    if (options.import) {
        if (haveProject)
            return messages::importNamesProjectByOption();
        for (const auto& [given, option] : {std::pair{options.check, u"--check"_s},
                                            {options.into.has_value(), u"--into"_s},
                                            {options.accessible, u"--accessible"_s}}) {
            if (given)
                return messages::optionsExcludeEachOther(u"--import"_s, option);
        }
        if (options.dryRun && !options.mark)
            return messages::optionOnlyWith(u"--dry-run"_s, u"--into oder --import --mark"_s);
        if (options.mark && !QFileInfo(*options.import).isDir())
            return messages::optionNeedsSite(u"--mark"_s, u"--import"_s);
        if (options.output && *options.output == u"-")
            return messages::notToStandardOutput(u"--import"_s);
        return options;
    }
    if (!haveProject)
        return messages::noProject();
    if (options.force && (options.check || options.into))
        return messages::optionOnlyWith(u"--force"_s, u"--import"_s);
    if (options.mark)
        return messages::optionOnlyWith(u"--mark"_s, u"--import"_s);
    if (options.strict && !options.check)
        return messages::optionOnlyWith(u"--strict"_s, u"--check oder --import"_s);
    if (options.dryRun && !options.into)
        return messages::optionOnlyWith(u"--dry-run"_s, u"--into"_s);
    if (options.into && options.check)
        return messages::optionsExcludeEachOther(u"--into"_s, u"--check"_s);
    if (options.into && options.output && *options.output == u"-")
        return messages::notToStandardOutput(u"--into"_s);
    return options;
}

bool writeReport(const SiteReport& report, QIODevice& out, QIODevice& err);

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
    update.markup = project.siteMarkup();
    update.style = project.siteStyle();
    const SiteReport report = updateSite(project.settings(), project.menu(), project.records(), update);
    const bool written = writeReport(report, out, err);
    if (!writeAndClose(out, {}) || !written) {
        print(err, errorDisplayText(messages::streamWriteError()) + u'\n');
        return 1;
    }
    return report.failed ? 1 : 0;
}

// The project's three files, refused where one is `source` and, without --force, where one exists.
void checkProjectFiles(const QString& source, const QString& outline, const Options& options) {
    const ProjectFileNames files(outline);
    for (const QString& file : {files.outline, files.records, files.settings}) {
        // Not even with --force: the page is what the project is read from.
        if (!source.isEmpty() && sameFile(source, file))
            throw Error(messages::pageIsProjectFile(source));
    }
    if (!options.force) {
        for (const QString& file : {files.outline, files.records, files.settings}) {
            const QFileInfo info(file);
            if (info.exists() || info.isSymLink())
                throw Error(messages::projectExists(file));
        }
    }
}

// The lines of a run on a site, a line at a time: the report of a large site is not held twice over.
bool writeReport(const SiteReport& report, QIODevice& out, QIODevice& err) {
    QString errors;
    for (const QString& line : report.errorLines())
        errors += line + u'\n';
    print(err, errors);
    bool written = true;
    report.forEachLine([&](const QString& line) {
        const QByteArray bytes = (line + u'\n').toLocal8Bit();
        written = written && out.write(bytes) == bytes.size();
    });
    return written;
}

// A project from the menu that a site's pages share: the report on `out` (each differing page and each warning, then
// one summary line), then with --mark a line a page. The project's links lead from the site's start page, its output
// file; with --dry-run nothing is written.
int importSite(const Options& options, QIODevice& out, QIODevice& err) {
    const QString& folder = *options.import;
    // Beside the folder, as a page's project is beside the page: nothing of the project goes into the site.
    const QString outline = options.output.value_or(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + u".vtf"_s);
    if (!options.dryRun)
        checkProjectFiles(QString(), outline, options);
    const SiteImport site = vintrel::importSite(folder);
    QString report;
    for (const Finding& warning : site.warnings)
        report += formatFinding(warning) + u'\n';
    report += siteImportSummary(site) + u'\n';
    bool written = out.write(report.toLocal8Bit()) == report.toLocal8Bit().size();
    if (options.strict && !site.warnings.empty()) {
        (void)writeAndClose(out, {});
        throw Error(messages::importStopsAtWarnings());
    }
    int code = 0;
    if (options.mark) {
        const SiteReport marked = markSite(site.root, site.marks, options.dryRun);
        written = writeReport(marked, out, err) && written;
        code = marked.failed ? 1 : 0;
    }
    if (!writeAndClose(out, {}) || !written)
        throw Error(messages::streamWriteError());
    if (code != 0 || options.dryRun)
        return code;
    Project project;
    project.replaceMenu(site.items, nullptr, site.markup, site.startPage);
    project.save(outline);
    return 0;
}

// A project from the page's menu: the warnings on `out`, one line each; all three files or none, and an existing
// project only with --force.
int import(const Options& options, QIODevice& out, QIODevice& err) {
    const QString& page = *options.import;
    if (QFileInfo(page).isDir())
        return importSite(options, out, err);
    const QString outline = options.output.value_or(changeFileExt(page, u".vtf"));
    checkProjectFiles(page, outline, options);
    const ImportedPage imported = importPageFile(page);
    QString report;
    for (const Finding& warning : imported.warnings)
        report += formatFinding(warning) + u'\n';
    if (!writeAndClose(out, report.toLocal8Bit()))
        throw Error(messages::streamWriteError());
    if (options.strict && !imported.warnings.empty())
        throw Error(messages::importStopsAtWarnings());
    Project project;
    // The project's page is the page it was read from, so that its links lead from the page's folder.
    project.replaceMenu(imported.items, imported.settings ? &*imported.settings : nullptr, imported.markup,
                        QFileInfo(page).absoluteFilePath());
    project.save(outline);
    return 0;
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
        return answer(messages::genUsage());
    if (arguments.contains(u"--version"))
        return answer(messages::genVersion());
    const auto parsed = parse(arguments);
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        print(err, messages::genWrongUsage(*problem) + messages::genUsage());
        return 2;
    }
    const Options& options = std::get<Options>(parsed);

    Project project;
    try {
        if (options.import)
            return import(options, out, err);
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
        // A page read into the project (its output file since) is the author's own work, not Vintrel's.
        if (!options.force && isRegularFile(target)) {
            const QByteArray old = readWholeFile(target);
            if (!looksLikeClassicPage(old) && !looksLikeAccessiblePage(old))
                throw Error(messages::pageNotWrittenByVintrel(target));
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
