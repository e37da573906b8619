// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace vintrel {

// What a browser makes of an href before it parses it: blanks and control characters at both ends go, a TAB or
// line break anywhere is dropped. So " JavaScript:" and "java\tscript:" are what they look like to it.
QString browserForm(QStringView link);
// The same as a view into `link`, or into `dropped` when something inside it was dropped.
QStringView browserForm(QStringView link, QString& dropped);
// The same for a link in Windows-1252, which holds those characters as the same bytes: a view into `link`, or into
// `dropped` when something inside it was dropped.
QByteArrayView browserForm(QByteArrayView link, QByteArray& dropped);

} // namespace vintrel
