// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/mainform.h"
#include "gui/desktop.h"
#include "gui/qtdialogs.h"

#include <QWidget>

#include <memory>

class QCloseEvent;
class QTabWidget;
class QToolButton;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace vintrel {

class MenuTreeModel;

// The main window: every control of MainForm as a widget at its place, named after it, bound to it.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    // `dialogs` replaces the window's own Qt dialogs (tests script them); null keeps the Qt ones.
    explicit MainWindow(QStringList arguments, Dialogs* dialogs = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    MainForm& form() { return *m_form; }
    QtDialogs& dialogs() { return m_dialogs; }
    // Font of the window and of all its controls.
    static QFont windowFont();

protected:
    // The window's close button and the desktop ask the form as "Programm beenden" does.
    void closeEvent(QCloseEvent* event) override;

private:
    // Asks the form to close as "Programm beenden" does; true when it may.
    bool askToClose();
    void build();
    // Ctrl+Z takes back the last change of the project, Ctrl+Y and Ctrl+Shift+Z bring it back.
    void addUndoKeys();
    void buildMenuPage(QWidget* page);
    void buildSourcePage(QWidget* page);
    void buildDebugPage(QWidget* page);
    QToolButton* toolButton(QWidget* bar, Button& model, int left, const QString& hint, const QString& icon);
    QWidget* separator(QWidget* bar, const QString& name, int left);

    QtDialogs m_dialogs;
    DesktopUrlHandler m_urlHandler;
    std::unique_ptr<MainForm> m_form;
    MenuTreeModel* m_treeModel = nullptr;
    QTabWidget* m_pages = nullptr;
    // The window is being asked to close; the form's answer is taken there, not by a second close().
    bool m_closing = false;
};

} // namespace vintrel
