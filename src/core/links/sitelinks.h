// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace vintrel {

// The project's relative links lead from one folder, the folder of its page; in a site every page stands in a
// folder of its own. Folders here are absolute, clean and "/"-separated, as QDir::cleanPath() gives them.

// The way from `fromFolder` to `toFolder` as the start of a relative address: "", "../../", "../shop/".
QString folderPrefix(const QString& fromFolder, const QString& toFolder);

// A link of the project taken apart once, so that each folder of a site only finds its way to it.
struct SiteLink {
    enum class Kind { RunsCode, AsItStands, Relative };
    Kind kind = Kind::AsItStands;
    // The link as it stands, for AsItStands.
    QString text;
    // For Relative: where it leads from the root, the folders' names as in an address, the file's name last ("" for
    // a folder); then its query and fragment.
    QStringList target;
    QString rest;
};
SiteLink siteLink(const QString& link, const QString& linkFolder);
// A folder's names as parts of an address.
QStringList addressSegments(const QString& folder);
// The address of a Relative link from a page whose folder has these segments.
QString addressFrom(const QStringList& pageFolder, const SiteLink& link);
// What such a page writes for the link: nothing for one that runs code, the link as it stands, or the way to it.
std::optional<QString> addressOf(const SiteLink& link, const QStringList& pageFolder);

// What a site's page makes of a link of the project: nothing for a link that runs code (javascript:, data:),
// the link as it stands for an empty, an absolute one ("https:", "mailto:", "/…", "#…", "?…"), and a relative
// one led from `pageFolder` to where it leads from `linkFolder`.
std::optional<QString> siteAddress(const QString& link, const QString& linkFolder, const QString& pageFolder);

// The file or folder a relative link leads to, as a clean absolute path, query and fragment left out and
// percent-escapes decoded; nothing for any other link.
std::optional<QString> linkTarget(const QString& link, const QString& linkFolder);

// Where the project's relative links lead from: the folder of its page, or of its outline file while it names no
// page.
QString linkFolderOf(const QString& outline, const QString& outputFile);

} // namespace vintrel
