// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace vintrel {

// The project's relative links lead from one folder, the folder of its page; in a site every page stands in a
// folder of its own. Folders here are absolute, clean and "/"-separated, as QDir::cleanPath() gives them.

// The way from `fromFolder` to `toFolder` as the start of a relative address: "", "../../", "../shop/".
QString folderPrefix(const QString& fromFolder, const QString& toFolder);

// The address that leads from a page in `pageFolder` where `address` (relative) leads from `linkFolder`, as short
// as the two places allow: "../../kontakt.htm", "speichen.htm", "./" for the page's own folder. "." and ".." are
// taken out; query and fragment stay as they are.
QString relativeAddress(const QString& pageFolder, const QString& linkFolder, QStringView address);

// What a site's page makes of a link of the project: nothing for a link that runs code (javascript:, data:),
// the link as it stands for an empty, an absolute one ("https:", "mailto:", "/…", "#…", "?…"), and a relative
// one led from `pageFolder` to where it leads from `linkFolder`.
std::optional<QString> siteAddress(const QString& link, const QString& linkFolder, const QString& pageFolder);

// The file or folder a relative link leads to, as a clean absolute path, query and fragment left out and
// percent-escapes decoded; nothing for any other link.
std::optional<QString> linkTarget(const QString& link, const QString& linkFolder);

} // namespace vintrel
