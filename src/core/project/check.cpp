// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/project/check.h"

#include "core/colors.h"
#include "core/cp1252.h"
#include "core/links/linkresolver.h"
#include "core/links/sitelinks.h"
#include "core/menu/fields.h"
#include "core/menu/linelist.h"
#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/page/pagegenerator.h"
#include "core/page/pagesettings.h"
#include "core/project/contrast.h"
#include "core/project/inifile.h"
#include "core/project/projectfiles.h"
#include "core/project/settingsfile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <deque>

using namespace Qt::StringLiterals;

namespace vintrel {

namespace {

// The settings file's section that holds the setting with `key`.
QString sectionOfKey(const QString& key) {
    const auto table = pageSettingTable();
    const auto row = std::find_if(table.begin(), table.end(), [&key](const PageSetting& s) { return s.key == key; });
    return settingsSection(row == table.end() ? SettingSection::Main : row->section);
}

// ---- the settings file

// The key of a setting's field, from the one settings table.
template <class T> QString keyOf(T PageSettings::*member) { return pageSettingTable()[settingRow(member)].key; }

// Whether the page writes the value: its Standard flag, from the settings table, is clear.
template <class T> bool written(const PageSettings& settings, T PageSettings::*member) {
    return !(settings.*pageSettingTable()[settingRow(member)].standardFlag);
}

// ---- findings

using Found = std::function<void(Finding&&)>;

// Hands the findings on in the order of the report: the outline's and the record list's come in the order of
// their lines; the few of the settings file wait for their lines and come last.
class Findings {
public:
    Findings(const CheckFiles& files, const Found& found) : m_files(files), m_found(found) {}

    void onOutline(int index, FindingKind kind, QString text, const QString& code) {
        m_found({m_files.outline, index + 1, kind, std::move(text), code, index, {}});
    }
    // A record line beyond the menu describes no item.
    void onRecordList(int index, FindingKind kind, QString text, const QString& code) {
        m_found({m_files.recordList, index + 1, kind, std::move(text), code, -1, {}});
    }
    void onSettings(const QString& key, FindingKind kind, QString text, const QString& code) {
        m_settings.push_back({m_files.settings, 0, kind, std::move(text), code, -1, key});
    }

    void finish() {
        if (m_settings.empty())
            return;
        // Found as the settings reader finds them; a file that cannot be read gives line 0.
        const IniFile ini = IniFile::fromFile(m_files.settings);
        for (Finding& finding : m_settings)
            finding.line = ini.lineOf(sectionOfKey(finding.setting), finding.setting);
        std::stable_sort(m_settings.begin(), m_settings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        for (Finding& finding : m_settings)
            m_found(std::move(finding));
        m_settings.clear();
    }

private:
    const CheckFiles& m_files;
    const Found& m_found;
    std::vector<Finding> m_settings;
};

QString quoted(QByteArrayView windows1252) {
    QString text(windows1252.size() + 2, Qt::Uninitialized);
    QChar* const end = fromWindows1252(windows1252, text.data() + 1);
    text[0] = *end = u'"';
    return text;
}

// What the walk over the items found out about a link before the disk is asked: its class, or for a relative
// link the number of its target.
constexpr int kLinkEmpty = -1;
constexpr int kLinkUnsafe = -2;
constexpr int kLinkElsewhere = -3;

// Each distinct link once, by its bytes in their browser form: a menu repeats links, and decoding and taking
// apart a link costs more than finding its bytes again.
class LinkTargets {
public:
    // `expected`: about how many links there are, so that the table is not grown a step at a time.
    LinkTargets(LinkResolver& resolver, int expected) : m_resolver(resolver), m_expected(expected) {}

    // `lookUp` false: a relative link is taken as leading somewhere.
    int of(QByteArrayView linkBytes, bool lookUp) {
        QByteArray dropped;
        const QByteArrayView link = browserForm(linkBytes, dropped);
        switch (classifyLink(link)) {
        case LinkClass::Empty:
            return kLinkEmpty;
        case LinkClass::Unsafe:
            return kLinkUnsafe;
        case LinkClass::Elsewhere:
            return kLinkElsewhere;
        case LinkClass::Relative:
            break;
        }
        if (!lookUp)
            return kLinkElsewhere;
        if (m_numbers.isEmpty())
            m_numbers.reserve(m_expected);
        if (const auto known = m_numbers.constFind(link); known != m_numbers.cend())
            return *known;
        const int number = m_resolver.add(fromWindows1252(link));
        // A view into the record list, which does not change during the check, or into a copy kept here.
        QByteArrayView kept = link;
        if (!dropped.isNull()) {
            m_copies.push_back(dropped);
            kept = m_copies.back();
        }
        m_numbers.insert(kept, number);
        return number;
    }

private:
    LinkResolver& m_resolver;
    int m_expected;
    QHash<QByteArrayView, int> m_numbers;
    std::deque<QByteArray> m_copies;
};

// `item()` names the item; it is asked only for a finding.
template <class Item>
void reportLink(const Item& item, QByteArrayView linkBytes, int index, int target, const LinkResolver& resolver,
                Findings& out) {
    switch (target) {
    case kLinkEmpty:
        out.onOutline(index, FindingKind::Warning, messages::linkEmpty(item()), u"link-empty"_s);
        return;
    case kLinkUnsafe:
        out.onOutline(index, FindingKind::Warning, messages::linkRunsCode(item(), quoted(linkBytes)), u"link-unsafe"_s);
        return;
    case kLinkElsewhere:
        return;
    default:
        break;
    }
    if (resolver.exists(target))
        return;
    const QString text = resolver.isFolderWithoutIndex(target)
                             ? messages::linkToFolderWithoutIndex(item(), quoted(linkBytes), resolver.path(target))
                             : messages::linkToNoFile(item(), quoted(linkBytes), resolver.path(target));
    out.onOutline(index, FindingKind::Error, text, u"link-missing"_s);
}

// The background picture's target, or -1 when it is not a relative link the page writes.
int pictureTarget(const PageSettings& settings, LinkResolver& resolver) {
    if (!written(settings, &PageSettings::backgroundPicture))
        return -1;
    const QString picture = browserForm(settings.backgroundPicture);
    if (classifyLink(picture) != LinkClass::Relative)
        return -1;
    return resolver.add(picture);
}

void reportPicture(const PageSettings& settings, int target, const LinkResolver& resolver, Findings& out) {
    if (target < 0 || resolver.exists(target))
        return;
    out.onSettings(keyOf(&PageSettings::backgroundPicture), FindingKind::Error,
                   messages::pictureToNoFile(settings.backgroundPicture, resolver.path(target)), u"picture-missing"_s);
}

void checkContrast(const PageSettings& settings, Findings& out) {
    const bool backgroundWritten = written(settings, &PageSettings::backgroundColor);
    const std::int32_t background = backgroundWritten ? settings.backgroundColor : kWhite;
    const QString backgroundText =
        backgroundWritten ? messages::onBackgroundColor(htmlColor(background)) : messages::onBrowserBackground();
    for (const CheckedColor& foreground : checkedColors()) {
        if (!written(settings, foreground.color))
            continue;
        const std::int32_t color = settings.*foreground.color;
        const double ratio = contrastRatio(color, background);
        if (ratio >= kMinimumContrast)
            continue;
        out.onSettings(keyOf(foreground.color), FindingKind::Warning,
                       messages::lowContrast(foreground.label(), htmlColor(color), backgroundText, ratioText(ratio)),
                       u"contrast"_s);
    }
}

} // namespace

std::span<const CheckedColor> checkedColors() {
    // What the page writes: the active-link colour shows only while a link is clicked.
    static const CheckedColor colors[] = {
        {messages::textColorLabel, &PageSettings::textColor},
        {messages::linkColorLabel, &PageSettings::linkColor},
        {messages::visitedLinkColorLabel, &PageSettings::visitedLinkColor},
        {messages::hoverLinkColorLabel, &PageSettings::hoverLinkColor},
    };
    return colors;
}

CheckFiles checkFiles(const QString& outline, const QString& outputFile) {
    const ProjectFileNames names(outline);
    return {names.outline, names.records, names.settings, outputFile};
}

std::vector<Finding> checkProject(const MenuTree& tree, const LineList& records, const PageSettings& settings,
                                  const CheckFiles& files, PageForm form) {
    std::vector<Finding> findings;
    checkProject(tree, records, settings, files, form, [&findings](Finding&& f) { findings.push_back(std::move(f)); });
    return findings;
}

void checkProject(const MenuTree& tree, const LineList& records, const PageSettings& settings, const CheckFiles& files,
                  PageForm form, const Found& found) {
    Findings out(files, found);
    // Where the site update finds the project's links too, so that both judge a link alike.
    const QString linkFolder = linkFolderOf(files.outline, files.outputFile);
    LinkResolver resolver(linkFolder, files.outputFile.isEmpty()
                                          ? QString()
                                          : linkFolder + u'/' + QFileInfo(files.outputFile).fileName());

    const int nodes = tree.count();
    const int recordCount = records.count();
    const int entries = std::min(nodes, recordCount);
    // As the classic page writes it: a top-level item with sub-items is a toggle, everything else a link.
    const auto isToggle = [](const MenuNode* node) { return !node->parent() && node->hasChildren(); };
    // The accessible page writes a toggle's own link before its button, and is checked like every other link.
    const bool classic = form == PageForm::Classic;
    const auto hasLink = [&](const MenuNode* node, int i) {
        return !isToggle(node) || (!classic && !recordFields(records.bytesAt(i)).link.isEmpty());
    };

    // Every link first, so that the disk is asked about all of them at once.
    std::vector<int> linkTargets(static_cast<std::size_t>(entries), kLinkElsewhere);
    {
        LinkTargets targets(resolver, entries);
        for (int i = 0; i < entries; ++i) {
            if (hasLink(tree.nodeAt(i), i))
                linkTargets[std::size_t(i)] = targets.of(recordFields(records.bytesAt(i)).link, files.lookUpOnDisk);
        }
    }
    const int picture = files.lookUpOnDisk ? pictureTarget(settings, resolver) : -1;
    resolver.lookUp();

    // Ancestors come before a node in pre-order, so each depth is its parent's plus one, without walking up.
    std::vector<int> depths(static_cast<std::size_t>(nodes));
    // The first block of each name: the classic page makes the name its block's id.
    QHash<QByteArray, int> blockNames;
    for (int i = 0; i < nodes; ++i) {
        const MenuNode* node = tree.nodeAt(i);
        const MenuNode* parent = node->parent();
        const int depth = parent ? depths[static_cast<std::size_t>(tree.absoluteIndex(parent))] + 1 : 0;
        depths[static_cast<std::size_t>(i)] = depth;

        if (i == recordCount) {
            out.onOutline(recordCount, FindingKind::Error,
                          messages::itemWithoutRecord(node->text(), recordCount, nodes), u"records-mismatch"_s);
        }
        if (i < entries) {
            const RecordFields fields = recordFields(records.bytesAt(i));
            const auto item = [&fields] {
                return fields.name.isEmpty() ? messages::unnamedItem() : quoted(fields.name);
            };
            if (fields.name.isEmpty())
                out.onOutline(i, FindingKind::Warning, messages::nameEmpty(quoted(fields.link)), u"name-empty"_s);
            if (isToggle(node)) {
                if (classic && fields.name.contains('%')) {
                    out.onOutline(i, FindingKind::Error, messages::nameBreaksToggle(item()), u"name-breaks-toggle"_s);
                }
                if (classic) {
                    const QByteArray name = fields.name.toByteArray();
                    if (const auto first = blockNames.constFind(name); first != blockNames.cend()) {
                        out.onOutline(i, FindingKind::Error, messages::nameDuplicate(item(), *first + 1),
                                      u"name-duplicate"_s);
                    } else {
                        blockNames.insert(name, i);
                    }
                }
            }
            if (hasLink(node, i))
                reportLink(item, fields.link, i, linkTargets[std::size_t(i)], resolver, out);
        }
        // The accessible page nests every level; the classic one shows them all as sub-items.
        if (classic && depth >= 2) {
            out.onOutline(i, FindingKind::Warning, messages::levelThree(node->text(), depth + 1), u"level-three"_s);
        }
    }
    if (recordCount > nodes) {
        out.onRecordList(nodes, FindingKind::Error, messages::recordsBeyondMenu(recordCount, nodes),
                         u"records-mismatch"_s);
    }

    reportPicture(settings, picture, resolver, out);
    checkContrast(settings, out);
    out.finish();
}

} // namespace vintrel
