// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/recovery.h"
#include "gui/desktop.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <utility>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The title comes first: the window and every message box take it as their caption.
    QApplication::setApplicationName(vintrel::MainForm::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(VINTREL_VERSION));
    vintrel::setUpDesktopIdentity();

    // The program speaks German, so Qt's own dialogs (file, colour, message box buttons) do too.
    // So does the text areas' context menu, which is QScintilla's.
    QTranslator qtTexts;
    QTranslator editorTexts;
    for (auto& [translator, name] :
         {std::pair{&qtTexts, QStringLiteral("qtbase")}, std::pair{&editorTexts, QStringLiteral("qscintilla")}}) {
        if (translator->load(QLocale(QLocale::German), name, QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
    }

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    vintrel::MainWindow window(arguments);
    window.show();
    // Copies of unsaved work, and what a window that crashed left, once the window is there to ask.
    window.form().enableRecovery(vintrel::recoveryFolder());
    return QApplication::exec();
}
