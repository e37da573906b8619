// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/check.h"

#include "core/colors.h"
#include "core/cp1252.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesettings.h"
#include "core/project/contrast.h"
#include "core/project/inifile.h"
#include "core/project/linkresolver.h"
#include "core/project/projectfiles.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vintrel {

namespace {

// ---- the settings file

// The key of a setting's field, from the one settings table.
template <class T> QString keyOf(T PageSettings::*member) { return pageSettingTable()[settingRow(member)].key; }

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
            // Found as the settings reader finds them; a file that cannot be read gives line 0.
            const IniFile ini = IniFile::fromFile(m_files.settings);
            for (std::size_t i = 0; i < m_pendingKeys.size(); ++i)
                m_findings[m_pendingKeys[i]].finding.line = ini.lineOf(u"Main", m_settingsKeys[qsizetype(i)]);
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
    switch (classifyLink(link)) {
    case LinkClass::Empty:
        out.onOutline(index, FindingKind::Warning, messages::linkEmpty(item), "link-empty");
        return;
    case LinkClass::Unsafe:
        out.onOutline(index, FindingKind::Warning, messages::linkRunsCode(item, quoted(linkBytes)), "link-unsafe");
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
                             ? messages::linkToFolderWithoutIndex(item, quoted(linkBytes), target.path)
                             : messages::linkToNoFile(item, quoted(linkBytes), target.path);
    out.onOutline(index, FindingKind::Error, text, "link-missing");
}

void checkPicture(const PageSettings& settings, LinkResolver& resolver, Findings& out) {
    if (settings.backgroundPictureStandard)
        return;
    const QString picture = browserForm(settings.backgroundPicture);
    if (classifyLink(picture) != LinkClass::Relative)
        return;
    const LinkResolver::Target target = resolver.resolve(picture);
    if (target.exists)
        return;
    out.onSettings(keyOf(&PageSettings::backgroundPicture), FindingKind::Error,
                   messages::pictureToNoFile(settings.backgroundPicture, target.path), "picture-missing");
}

void checkContrast(const PageSettings& settings, Findings& out) {
    const bool backgroundWritten = !settings.backgroundColorStandard;
    const std::int32_t background = backgroundWritten ? settings.backgroundColor : kWhite;
    const QString backgroundText =
        backgroundWritten ? messages::onBackgroundColor(htmlColor(background)) : messages::onBrowserBackground();
    struct Foreground {
        QString (*label)();
        std::int32_t PageSettings::*color;
        bool written;
    };
    // What the page writes: the active-link colour shows only while a link is clicked.
    const Foreground foregrounds[] = {
        {messages::textColorLabel, &PageSettings::textColor, !settings.textColorStandard},
        {messages::linkColorLabel, &PageSettings::linkColor, !settings.linkStandard},
        {messages::visitedLinkColorLabel, &PageSettings::visitedLinkColor, !settings.visitedLinkStandard},
        {messages::hoverLinkColorLabel, &PageSettings::hoverLinkColor, !settings.hoverLinkStandard},
    };
    for (const Foreground& foreground : foregrounds) {
        if (!foreground.written)
            continue;
        const std::int32_t color = settings.*foreground.color;
        const double ratio = contrastRatio(color, background);
        if (ratio >= kMinimumContrast)
            continue;
        out.onSettings(keyOf(foreground.color), FindingKind::Warning,
                       messages::lowContrast(foreground.label(), htmlColor(color), backgroundText, ratioText(ratio)),
                       "contrast");
    }
}

} // namespace

CheckFiles checkFiles(const QString& outline, const QString& outputFile) {
    const ProjectFileNames names(outline);
    return {names.outline, names.records, names.settings, outputFile};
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
        out.onRecordList(nodes, FindingKind::Error, messages::recordsBeyondMenu(recordCount, nodes),
                         "records-mismatch");
    } else if (recordCount < nodes) {
        out.onOutline(recordCount, FindingKind::Error,
                      messages::itemWithoutRecord(tree.nodeAt(recordCount)->text(), recordCount, nodes),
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
            const QString item = fields.name.isEmpty() ? messages::unnamedItem() : quoted(fields.name);
            if (fields.name.isEmpty())
                out.onOutline(i, FindingKind::Warning, messages::nameEmpty(quoted(fields.link)), "name-empty");
            // As the classic page writes it: a top-level item with sub-items is a toggle, everything else a link.
            if (!parent && node->hasChildren()) {
                if (classic && fields.name.contains('%')) {
                    out.onOutline(i, FindingKind::Error, messages::nameBreaksToggle(item), "name-breaks-toggle");
                }
                if (classic) {
                    const QByteArray name = fields.name.toByteArray();
                    if (const auto first = blockNames.constFind(name); first != blockNames.cend()) {
                        out.onOutline(i, FindingKind::Error, messages::nameDuplicate(item, *first + 1),
                                      "name-duplicate");
                    } else {
                        blockNames.insert(name, i);
                    }
                }
            } else {
                checkLink(item, fields.link, i, resolver, out);
            }
        }
        // The accessible page nests every level; the classic one shows them all as sub-items.
        if (classic && depth >= 2) {
            out.onOutline(i, FindingKind::Warning, messages::levelThree(node->text(), depth + 1), "level-three");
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
    return messages::findingLine(finding.file, finding.line, finding.kind == FindingKind::Error, text, finding.code);
}

int checkExitStatus(const std::vector<Finding>& findings, bool strict) {
    return std::any_of(findings.begin(), findings.end(),
                       [strict](const Finding& f) { return strict || f.kind == FindingKind::Error; })
               ? 1
               : 0;
}

} // namespace vintrel
