// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/check.h"

#include "core/colors.h"
#include "core/cp1252.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesettings.h"
#include "core/project/projectfiles.h"
#include "core/safefile.h"
#include "core/textlines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// ---- links

enum class LinkClass {
    Empty,
    Unsafe,    // javascript: or data:
    Elsewhere, // another scheme, the site's root ("/", "\"), or a place in the page itself
    Relative,
};

// What a browser makes of an href before it parses it: blanks and control characters at both ends go, a TAB or
// line break anywhere is dropped. So " JavaScript:" and "java\tscript:" are what they look like to it.
QString browserForm(QString link) {
    qsizetype begin = 0;
    qsizetype end = link.size();
    while (begin < end && link[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && link[end - 1].unicode() <= 0x20)
        --end;
    if (begin > 0 || end < link.size())
        link = link.sliced(begin, end - begin);
    link.removeIf([](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; });
    return link;
}

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Whether the link starts with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":". A Windows
// drive ("C:\...") reads as one, as a browser reads it.
std::optional<QString> schemeOf(QStringView link) {
    if (link.isEmpty() || !isAsciiLetter(link[0]))
        return std::nullopt;
    for (qsizetype i = 1; i < link.size(); ++i) {
        const QChar c = link[i];
        if (c == u':')
            return link.first(i).toString().toLower();
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return std::nullopt;
    }
    return std::nullopt;
}

LinkClass classify(const QString& link) {
    if (link.isEmpty())
        return LinkClass::Empty;
    if (const auto scheme = schemeOf(link))
        return *scheme == u"javascript" || *scheme == u"data" ? LinkClass::Unsafe : LinkClass::Elsewhere;
    const QChar first = link.front();
    if (first == u'#' || first == u'/' || first == u'\\' || first == u'?')
        return LinkClass::Elsewhere;
    return LinkClass::Relative;
}

// What stands at a path on the disk, following symbolic links.
enum class DiskEntry { None, File, Folder };

DiskEntry entryOf(const std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::unknown:
        return DiskEntry::None;
    case std::filesystem::file_type::directory:
        return DiskEntry::Folder;
    default:
        return DiskEntry::File;
    }
}

// Looks up paths on the disk. A folder that many links lead into is read once as a whole: a menu of a hundred
// thousand pages in one folder then costs one listing instead of a hundred thousand lookups.
class Disk {
public:
    DiskEntry entry(const QString& path) {
        const qsizetype slash = path.lastIndexOf(u'/');
        if (slash > 0) {
            Folder& folder = m_folders[path.first(slash)];
            if (folder.state == Folder::Asked && ++folder.asks > kListAfter)
                list(path.first(slash), folder);
            if (folder.state == Folder::Listed) {
                const auto found = folder.names.find(QFile::encodeName(path.sliced(slash + 1)).toStdString());
                if (found == folder.names.end())
                    return DiskEntry::None;
                // Anything else (a folder, a link to nowhere) is looked at on its own.
                if (found->second)
                    return DiskEntry::File;
            }
        }
        std::error_code error;
        return entryOf(std::filesystem::status(QFile::encodeName(path).toStdString(), error).type());
    }

private:
    static constexpr int kListAfter = 16;
    struct Folder {
        enum State { Asked, Listed, Unlistable } state = Asked;
        int asks = 0;
        // Each name, and whether it is sure to be a file.
        std::unordered_map<std::string, bool> names;
    };

    static void list(const QString& path, Folder& folder) {
        std::error_code error;
        std::filesystem::directory_iterator it(QFile::encodeName(path).toStdString(), error);
        for (const std::filesystem::directory_iterator end; !error && it != end; it.increment(error)) {
            // Known from the listing itself, except for a link, which is followed.
            std::error_code typeError;
            const bool file = it->is_regular_file(typeError);
            folder.names.emplace(it->path().filename().native(), file && !typeError);
        }
        // A folder that is not there holds nothing: every link into it is missing without a look of its own.
        const bool absent = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
        folder.state = error && !absent ? Folder::Unlistable : Folder::Listed;
        if (error)
            folder.names.clear();
    }

    QHash<QString, Folder> m_folders;
};

// Where relative links lead on the disk. Each link is looked up once, however many items carry it.
class LinkResolver {
public:
    LinkResolver(const QString& baseFolder, const QString& pagePath)
        : m_baseFolder(QDir::cleanPath(baseFolder)),
          m_pagePath(pagePath.isEmpty() ? QString() : QDir::cleanPath(pagePath)) {}

    struct Target {
        QString path;
        bool exists = false;
        bool folderWithoutIndex = false;
    };

    // The file a relative link names, as a browser asks for it: without its query and fragment, percent-decoded
    // as UTF-8, "\" taken as "/" (projects made on Windows write it; browsers read it as "/").
    Target resolve(const QString& link) {
        if (const auto known = m_known.constFind(link); known != m_known.cend())
            return *known;
        QString path = link;
        path.replace(u'\\', u'/');
        path.truncate(std::find_if(path.cbegin(), path.cend(), [](QChar c) { return c == u'?' || c == u'#'; }) -
                      path.cbegin());
        if (path.contains(u'%'))
            path = QString::fromUtf8(QByteArray::fromPercentEncoding(path.toUtf8()));
        const bool folderOnly = path.endsWith(u'/') || path.isEmpty();
        Target target;
        target.path = m_baseFolder + u'/' + path;
        if (needsCleaning(path))
            target.path = QDir::cleanPath(target.path);
        else if (folderOnly)
            target.path.chop(1);
        lookUp(target, folderOnly);
        m_known.insert(link, target);
        return target;
    }

private:
    // "." or ".." parts, or empty ones.
    static bool needsCleaning(QStringView path) {
        return path.startsWith(u'.') || path.contains(u"/."_s) || path.contains(u"//"_s) || path.isEmpty();
    }

    void lookUp(Target& target, bool folderOnly) {
        // The page itself is there once it is written.
        if (!folderOnly && target.path == m_pagePath) {
            target.exists = true;
            return;
        }
        switch (m_disk.entry(target.path)) {
        case DiskEntry::None:
            return;
        case DiskEntry::File:
            target.exists = !folderOnly;
            return;
        case DiskEntry::Folder:
            target.exists = m_disk.entry(target.path + u"/index.htm"_s) == DiskEntry::File ||
                            m_disk.entry(target.path + u"/index.html"_s) == DiskEntry::File;
            target.folderWithoutIndex = !target.exists;
            return;
        }
    }

    QString m_baseFolder;
    QString m_pagePath;
    Disk m_disk;
    QHash<QString, Target> m_known;
};

// ---- contrast

double channelLuminance(std::uint8_t byte) {
    const double c = double(byte) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(std::int32_t color) {
    const RgbBytes rgb = rgbBytes(color);
    return 0.2126 * channelLuminance(rgb.red) + 0.7152 * channelLuminance(rgb.green) +
           0.0722 * channelLuminance(rgb.blue);
}

constexpr double kMinimumContrast = 4.5;

// "4,5": German, rounded (not cut) to one decimal.
QString ratioText(double ratio) { return QString::number(std::round(ratio * 10.0) / 10.0, 'f', 1).replace(u'.', u','); }

// ---- the settings file

// The key of a setting's field, from the one settings table.
template <class T> QString keyOf(T PageSettings::*member) {
    for (const PageSetting& setting : pageSettingTable()) {
        if (const auto* m = std::get_if<T PageSettings::*>(&setting.member); m && *m == member)
            return setting.key;
    }
    Q_UNREACHABLE();
    return {};
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

void trim(const char* data, qsizetype& begin, qsizetype& end) {
    while (begin < end && isBlank(data[begin]))
        ++begin;
    while (end > begin && isBlank(data[end - 1]))
        --end;
}

QString folded(const char* data, qsizetype begin, qsizetype end) {
    return fromWindows1252(QByteArrayView(data + begin, end - begin)).toCaseFolded();
}

// The line of each of `keys` in section "Main", found as the settings reader finds them: names compare without
// regard to case and blanks around them, a repeated section is shadowed by the first, the first of repeated keys
// counts, ";" starts a comment. A key the file lacks, or a file that cannot be read, gives 0.
QHash<QString, int> settingsKeyLines(const QString& path, const QStringList& keys) {
    QHash<QString, int> lines;
    for (const QString& key : keys)
        lines.insert(key.toCaseFolded(), 0);
    if (!isRegularFile(path))
        return lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    const QByteArray bytes = file.readAll();
    const char* data = bytes.constData();
    int line = 0;
    bool inMain = false;
    bool mainSeen = false;
    forEachLine(QByteArrayView(bytes), [&](qsizetype start, qsizetype end, qsizetype) {
        ++line;
        qsizetype first = start;
        qsizetype last = end;
        trim(data, first, last);
        if (first < last && data[first] == '[') {
            qsizetype close = first + 1;
            while (close < last && data[close] != ']')
                ++close;
            if (close < last) {
                qsizetype nameBegin = first + 1;
                qsizetype nameEnd = close;
                trim(data, nameBegin, nameEnd);
                const bool isMain = folded(data, nameBegin, nameEnd) == u"main";
                inMain = isMain && !mainSeen;
                mainSeen = mainSeen || isMain;
            }
        } else if (inMain && first < last && data[first] != ';') {
            qsizetype equals = first;
            while (equals < last && data[equals] != '=')
                ++equals;
            if (equals < last) {
                qsizetype keyEnd = equals;
                trim(data, first, keyEnd);
                const auto found = lines.find(folded(data, first, keyEnd));
                if (found != lines.end() && *found == 0)
                    *found = line;
            }
        }
    });
    return lines;
}

// ---- findings

class Findings {
public:
    explicit Findings(const CheckFiles& files) : m_files(files) {}

    void onOutline(int index, FindingKind kind, QString text, const char* code) {
        add(0, m_files.outline, index + 1, kind, std::move(text), code);
    }
    void onRecordList(int index, FindingKind kind, QString text, const char* code) {
        add(1, m_files.recordList, index + 1, kind, std::move(text), code);
    }
    // The line is filled in once every settings key asked for is known.
    void onSettings(const QString& key, FindingKind kind, QString text, const char* code) {
        m_settingsKeys.append(key);
        m_pendingKeys.push_back(m_findings.size());
        add(2, m_files.settings, 0, kind, std::move(text), code);
    }

    std::vector<Finding> take() {
        if (!m_pendingKeys.empty()) {
            const QHash<QString, int> lines = settingsKeyLines(m_files.settings, m_settingsKeys);
            for (std::size_t i = 0; i < m_pendingKeys.size(); ++i)
                m_findings[m_pendingKeys[i]].finding.line = lines.value(m_settingsKeys[qsizetype(i)].toCaseFolded());
        }
        std::stable_sort(m_findings.begin(), m_findings.end(), [](const Ranked& a, const Ranked& b) {
            return a.fileRank != b.fileRank ? a.fileRank < b.fileRank : a.finding.line < b.finding.line;
        });
        std::vector<Finding> findings;
        findings.reserve(m_findings.size());
        for (Ranked& ranked : m_findings)
            findings.push_back(std::move(ranked.finding));
        return findings;
    }

private:
    struct Ranked {
        int fileRank;
        Finding finding;
    };
    void add(int fileRank, const QString& file, int line, FindingKind kind, QString text, const char* code) {
        m_findings.push_back({fileRank, {file, line, kind, std::move(text), QString::fromLatin1(code)}});
    }

    const CheckFiles& m_files;
    std::vector<Ranked> m_findings;
    QStringList m_settingsKeys;
    std::vector<std::size_t> m_pendingKeys;
};

QString quoted(QByteArrayView windows1252) { return u'"' + fromWindows1252(windows1252) + u'"'; }

void checkLink(const QString& item, QByteArrayView linkBytes, int index, LinkResolver& resolver, Findings& out) {
    const QString link = browserForm(fromWindows1252(linkBytes));
    switch (classify(link)) {
    case LinkClass::Empty:
        out.onOutline(index, FindingKind::Warning, u"Eintrag %1 hat keinen Link"_s.arg(item), "link-empty");
        return;
    case LinkClass::Unsafe:
        out.onOutline(index, FindingKind::Warning,
                      u"Eintrag %1: Link %2 führt Code aus (javascript: oder data:)"_s.arg(item, quoted(linkBytes)),
                      "link-unsafe");
        return;
    case LinkClass::Elsewhere:
        return;
    case LinkClass::Relative:
        break;
    }
    const LinkResolver::Target target = resolver.resolve(link);
    if (target.exists)
        return;
    const QString text = target.folderWithoutIndex
                             ? u"Eintrag %1: Link %2 führt zu einem Ordner ohne index.htm oder index.html (%3)"_s
                             : u"Eintrag %1: Link %2 führt zu keiner vorhandenen Datei (%3)"_s;
    out.onOutline(index, FindingKind::Error, text.arg(item, quoted(linkBytes), target.path), "link-missing");
}

void checkPicture(const PageSettings& settings, LinkResolver& resolver, Findings& out) {
    if (settings.backgroundPictureStandard)
        return;
    const QString picture = browserForm(settings.backgroundPicture);
    if (classify(picture) != LinkClass::Relative)
        return;
    const LinkResolver::Target target = resolver.resolve(picture);
    if (target.exists)
        return;
    out.onSettings(
        keyOf(&PageSettings::backgroundPicture), FindingKind::Error,
        u"Hintergrundbild \"%1\" führt zu keiner vorhandenen Datei (%2)"_s.arg(settings.backgroundPicture, target.path),
        "picture-missing");
}

void checkContrast(const PageSettings& settings, Findings& out) {
    const bool backgroundWritten = !settings.backgroundColorStandard;
    const std::int32_t background = backgroundWritten ? settings.backgroundColor : clWhite;
    const QString backgroundText = backgroundWritten ? u"Hintergrundfarbe #%1"_s.arg(colortohtml(background))
                                                     : u"weißem Hintergrund (Vorgabe des Browsers)"_s;
    struct Foreground {
        const char* label;
        std::int32_t PageSettings::*color;
        bool written;
    };
    // What the page writes: the active-link colour shows only while a link is clicked.
    const Foreground foregrounds[] = {
        {"Textfarbe", &PageSettings::textColor, !settings.textColorStandard},
        {"Linkfarbe", &PageSettings::linkColor, !settings.linkStandard},
        {"Farbe besuchter Links", &PageSettings::visitedLinkColor, !settings.visitedLinkStandard},
        {"Farbe unter dem Mauszeiger", &PageSettings::hoverLinkColor, !settings.hoverLinkStandard},
    };
    for (const Foreground& foreground : foregrounds) {
        if (!foreground.written)
            continue;
        const std::int32_t color = settings.*foreground.color;
        const double ratio = contrastRatio(color, background);
        if (ratio >= kMinimumContrast)
            continue;
        out.onSettings(keyOf(foreground.color), FindingKind::Warning,
                       u"%1 #%2 auf %3: Kontrast %4:1, weniger als die nötigen 4,5:1"_s.arg(
                           QString::fromLatin1(foreground.label), colortohtml(color), backgroundText, ratioText(ratio)),
                       "contrast");
    }
}

} // namespace

CheckFiles checkFiles(const QString& outline, const QString& outputFile) {
    const ProjectFileNames names(outline);
    return {names.outline, names.records, names.settings, outputFile};
}

double contrastRatio(std::int32_t foreground, std::int32_t background) {
    const double a = relativeLuminance(foreground);
    const double b = relativeLuminance(background);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<Finding> checkProject(const MenuTree& tree, const LineList& records, const PageSettings& settings,
                                  const CheckFiles& files, PageForm form) {
    Findings out(files);
    const QString baseFile = files.outputFile.isEmpty() ? files.outline : files.outputFile;
    LinkResolver resolver(QFileInfo(baseFile).absolutePath(),
                          files.outputFile.isEmpty() ? QString() : QFileInfo(files.outputFile).absoluteFilePath());

    const int nodes = tree.count();
    const int recordCount = records.count();
    const int entries = std::min(nodes, recordCount);
    if (recordCount > nodes) {
        out.onRecordList(
            nodes, FindingKind::Error,
            u"Die Satzliste hat %1 Zeilen, das Menü nur %2 Einträge: die Seite bricht vor dieser Zeile ab"_s.arg(
                QString::number(recordCount), QString::number(nodes)),
            "records-mismatch");
    } else if (recordCount < nodes) {
        out.onOutline(recordCount, FindingKind::Error,
                      u"Eintrag \"%1\" hat keine Zeile in der Satzliste (%2 Zeilen für %3 Einträge)"_s.arg(
                          tree.nodeAt(recordCount)->text(), QString::number(recordCount), QString::number(nodes)),
                      "records-mismatch");
    }

    // Ancestors come before a node in pre-order, so each depth is its parent's plus one, without walking up.
    std::vector<int> depths(static_cast<std::size_t>(nodes));
    const bool classic = form == PageForm::Classic;
    // The first block of each name: the classic page makes the name its block's id.
    QHash<QByteArray, int> blockNames;
    for (int i = 0; i < nodes; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        const MenuNode* parent = node->parent();
        const int depth = parent ? depths[static_cast<std::size_t>(tree.absoluteIndex(parent))] + 1 : 0;
        depths[static_cast<std::size_t>(i)] = depth;

        if (i < entries) {
            const RecordFields fields = recordFields(records.bytesAt(i));
            const QString item = fields.name.isEmpty() ? u"(ohne Namen)"_s : quoted(fields.name);
            if (fields.name.isEmpty()) {
                out.onOutline(i, FindingKind::Warning,
                              u"Eintrag ohne Namen: sein Link %1 hat keinen Text"_s.arg(quoted(fields.link)),
                              "name-empty");
            }
            // As the classic page writes it: a top-level item with sub-items is a toggle, everything else a link.
            if (!parent && node->hasChildren()) {
                if (classic && fields.name.contains('%')) {
                    out.onOutline(
                        i, FindingKind::Error,
                        u"Eintrag %1 mit Untereinträgen: \"%\" im Namen bricht das Auf- und Zuklappen"_s.arg(item),
                        "name-breaks-toggle");
                }
                if (classic) {
                    const QByteArray name = fields.name.toByteArray();
                    if (const auto first = blockNames.constFind(name); first != blockNames.cend()) {
                        out.onOutline(i, FindingKind::Error,
                                      u"Eintrag %1 mit Untereinträgen heißt wie der in Zeile %2: beide Blöcke "
                                      u"bekommen dieselbe id"_s.arg(item, QString::number(*first + 1)),
                                      "name-duplicate");
                    } else {
                        blockNames.insert(name, i);
                    }
                }
            } else {
                checkLink(item, fields.link, i, resolver, out);
            }
        }
        if (depth >= 2) {
            out.onOutline(i, FindingKind::Warning,
                          u"Eintrag \"%1\" liegt in Ebene %2, unter einem Untereintrag: die Seite zeigt ihn als "
                          u"Untereintrag"_s.arg(node->text(), QString::number(depth + 1)),
                          "level-three");
        }
    }

    checkPicture(settings, resolver, out);
    checkContrast(settings, out);
    return out.take();
}

QString formatFinding(const Finding& finding) {
    QString text = finding.text;
    // One finding is one line, whatever a name holds.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u'?';
    }
    return u"%1:%2: %3: %4 [%5]"_s.arg(finding.file, QString::number(finding.line),
                                       finding.kind == FindingKind::Error ? u"Fehler"_s : u"Warnung"_s, text,
                                       finding.code);
}

int checkExitStatus(const std::vector<Finding>& findings, bool strict) {
    return std::any_of(findings.begin(), findings.end(),
                       [strict](const Finding& f) { return strict || f.kind == FindingKind::Error; })
               ? 1
               : 0;
}

} // namespace vintrel
