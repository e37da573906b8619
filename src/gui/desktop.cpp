// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QIcon>

static void initAppIconResource() { Q_INIT_RESOURCE(appicon); }

namespace vintrel {

bool DesktopUrlHandler::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

void setUpDesktopIdentity() {
    initAppIconResource();
    // Task bars find the menu entry, and with it the icon, through this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(VINTREL_APP_ID));
    // The installed theme's renderings first, then the program's own drawing, so it runs uninstalled too.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral(VINTREL_APP_ID), QIcon(QStringLiteral(":/vintrel/app.svg"))));
}

} // namespace vintrel
