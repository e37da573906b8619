#pragma once

#include "core/form/controls.h"
#include "core/form/dialogs.h"
#include "core/menu/menutree.h"
#include "core/page/pagesettings.h"
#include "core/project/project.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vintrel {

class PageSink;

// The main window's model: every control under its own name, the menu tree and the record list,
// and the handlers. It runs without any widget; the window program binds widgets to it.
class MainForm final : private ProjectObserver {
public:
    using FontFamilies = std::function<QStringList()>;

    // `arguments` are the command-line arguments after the program's name; `fontFamilies` lists the
    // installed screen font families.
    MainForm(Dialogs& dialogs, QStringList arguments, FontFamilies fontFamilies);
    ~MainForm();
    MainForm(const MainForm&) = delete;
    MainForm& operator=(const MainForm&) = delete;

    static QString applicationTitle();

    // --- the window
    const QString& caption() const { return m_caption; }
    bool isCloseRequested() const { return m_closeRequested; }
    // Told when the caption changes or the window is to close.
    void setWindowBinding(std::function<void()> binding) { m_windowBinding = std::move(binding); }

    Control* findControl(QStringView name) const;
    template <class T> T* find(QStringView name) const { return dynamic_cast<T*>(findControl(name)); }
    const std::vector<Control*>& controls() const { return m_controls; }
    FileDialog* findDialog(QStringView name) const;

    Project& project() { return m_project; }
    MenuTree& menuTree() { return m_project.menu(); }
    // Record line i describes the node with absolute index i.
    LineList& records() { return m_project.records(); }
    Dialogs& dialogs() { return m_dialogs; }

    // The page settings of the project, as the controls of the page "Allgemeines" show them.
    const PageSettings& pageSettings() const { return m_project.settings(); }
    // The control that holds a row of the settings table.
    Control* settingControl(std::size_t row) const { return m_settingControls.at(row); }
    // Sets the row's control in code, so its event and the setting's coupling run as the event rules say.
    void setSetting(std::size_t row, const SettingValue& value);
    // The page of the current menu and settings, as "Quelltext erstellen" writes it; false when it stops short
    // because the records outnumber the menu items.
    [[nodiscard]] bool writePage(PageSink& sink);

    // The one entry of every event: the handler runs; an error it raises ends it (what it changed stays)
    // and is shown by the error box. Events raised by a handler run inside it, and their errors end it too.
    void dispatch(const std::function<void()>& handler);

    // The screen font list: "Default" and every family once, sorted without regard to case.
    static QStringList screenFontList(const QStringList& families);
    // Whether the first argument turns on the page "Debug".
    static bool isDebugSwitch(const QString& firstArgument);
    // The project named on the command line: the first argument after a leading debug switch that is not
    // an option ("-..."); empty when there is none.
    static QString startupProject(const QStringList& arguments);

    // --- handlers, each bound by the UI map
    void start();
    void requestClose(Control* sender);

    // Menu editing (mainform_menu.cpp)
    void showSelectedItem(Control* sender);
    void updateAddButtons(Control* sender);
    void addItem(Control* sender);
    void addSubItem(Control* sender);
    void changeItem(Control* sender);
    void deleteItem(Control* sender); // "delete" is taken by the language
    void moveUp(Control* sender);
    void moveDown(Control* sender);
    void browseLink(Control* sender);

    // Page settings (mainform_settings.cpp)
    // A setting's control changed: the project takes its value and runs the setting's coupling.
    void settingEdited(std::size_t row);
    // A colour swatch was clicked: the colour dialog, and on OK the colour with its Standard flag cleared.
    void chooseColor(std::size_t row);
    void browsePicture(Control* sender);
    void browseOutputFile(Control* sender);

    // Page generation and saving (mainform_source.cpp)
    void createSource(Control* sender);
    void appendPage();
    void saveSource(Control* sender);

    // Project file set (mainform_project.cpp)
    void newProject(Control* sender);
    void openProject(Control* sender);
    void saveProjectAs(Control* sender);
    // Right after start: loads the project named on the command line as "Datei laden" does when that
    // file is chosen in its dialog, errors shown the same way.
    void openStartupProject();
    // What Load and Save do once their dialog has given the name of the tree outline file.
    void loadProject(const QString& chosen);
    void saveProject(const QString& chosen);

private:
    Dialogs& m_dialogs;
    QStringList m_arguments;
    FontFamilies m_fontFamilies;
    Project m_project;
    LineList m_sourceLines;
    std::vector<Control*> m_controls;
    std::vector<FileDialog*> m_fileDialogs;
    std::vector<Control*> m_settingControls; // by row of the settings table
    QString m_caption;
    bool m_closeRequested = false;
    std::function<void()> m_windowBinding;
    int m_dispatchDepth = 0;
    // The project's values are being shown in the controls: their events are not the user's.
    bool m_showingSetting = false;

    void wireUiMap();
    void findSettingControls();
    void settingChanged(std::size_t row) override;
    void showSetting(std::size_t row);
    void showAllSettings();
    SettingValue controlValue(std::size_t row) const;
    MenuEntry enteredItem() const { return {itemName.text(), itemLink.text(), itemTarget.text()}; }

public:
    // Controls, in the window's order; public, so the window and the tests reach each one by its name.
    // Main tool bar
    Button newProjectButton{QStringLiteral("ToolButton17"), true};
    Button loadProjectButton{QStringLiteral("ToolButton15"), true};
    Button saveProjectButton{QStringLiteral("ToolButton16"), true};
    Button exitButton{QStringLiteral("ToolButton9"), true};

    // Pages
    Page menuPage{QStringLiteral("TabSheet1")};
    Page settingsPage{QStringLiteral("TabSheet4")};
    Page sourcePage{QStringLiteral("TabSheet3")};
    Page debugPage{QStringLiteral("TabSheet2")};
    PageControl pages{QStringLiteral("PageControl1"), {&menuPage, &settingsPage, &sourcePage, &debugPage}};

    // Page "Menü"
    TreeView menuTreeView{QStringLiteral("TreeView1"), m_project.menu()};
    Button addItemButton{QStringLiteral("ToolButton2"), false};
    Button addSubItemButton{QStringLiteral("ToolButton3"), false};
    Button changeItemButton{QStringLiteral("ToolButton10"), false};
    Button deleteItemButton{QStringLiteral("ToolButton5"), false};
    Button moveUpButton{QStringLiteral("ToolButton7"), false};
    Button moveDownButton{QStringLiteral("ToolButton8"), false};
    EditField itemName{QStringLiteral("menuname")};
    EditField itemLink{QStringLiteral("menulink")};
    EditField itemTarget{QStringLiteral("linktarget")};
    Button browseLinkButton{QStringLiteral("Button3"), true};

    // Page "Allgemeines": the controls of the settings table take their initial values from it.
    ComboBox font{QStringLiteral("cbfont")};
    ComboBox alternativeFont{QStringLiteral("cbfont2")};
    SpinBox fontSize{QStringLiteral("fontsize"), 0, 100};
    CheckBox fontStandard{QStringLiteral("fontstandard")};
    ColorSwatch textColor{QStringLiteral("Panel1")};
    CheckBox textColorStandard{QStringLiteral("fontColorstandard")};
    ColorSwatch backgroundColor{QStringLiteral("Panel2")};
    CheckBox backgroundColorStandard{QStringLiteral("bgroundstandard")};
    SpinBox subItemFontSize{QStringLiteral("ufontsize"), 0, 100};
    CheckBox subItemStandard{QStringLiteral("upointstandard")};
    SpinBox subItemLeftMargin{QStringLiteral("leftmar"), 0, 100};
    EditField backgroundPicture{QStringLiteral("picfile")};
    Button browsePictureButton{QStringLiteral("Button1"), true};
    CheckBox backgroundPictureStandard{QStringLiteral("picstandard")};
    ColorSwatch linkColor{QStringLiteral("Panel3")};
    CheckBox linkUnderlined{QStringLiteral("linku")};
    CheckBox linkStandard{QStringLiteral("linkstandard")};
    ColorSwatch visitedLinkColor{QStringLiteral("Panel4")};
    CheckBox visitedLinkUnderlined{QStringLiteral("vlinku")};
    CheckBox visitedLinkStandard{QStringLiteral("vlinkstandard")};
    ColorSwatch activeLinkColor{QStringLiteral("Panel5")};
    CheckBox activeLinkUnderlined{QStringLiteral("alinku")};
    CheckBox activeLinkStandard{QStringLiteral("alinkstandard")};
    ColorSwatch hoverLinkColor{QStringLiteral("Panel6")};
    CheckBox hoverLinkUnderlined{QStringLiteral("hoveru")};
    CheckBox hoverLinkStandard{QStringLiteral("hoverstandard")};
    EditField title{QStringLiteral("titlename")};
    CheckBox titleStandard{QStringLiteral("titlestandard")};
    EditField outputFile{QStringLiteral("filename")};
    Button browseOutputFileButton{QStringLiteral("Button2"), true};

    // Page "Quelltext"
    Button createSourceButton{QStringLiteral("ToolButton1"), true};
    Button saveSourceButton{QStringLiteral("ToolButton13"), true};
    TextArea sourceText{QStringLiteral("sourcecodememo"), m_sourceLines};

    // Page "Debug": shows the record list, and what the user types there becomes the record list.
    TextArea recordListText{QStringLiteral("Memo1"), m_project.records()};

    // Dialogs
    ColorDialog colorDialog;
    FileDialog openPictureDialog;
    FileDialog saveOutputDialog;
    FileDialog openLinkDialog;
    FileDialog openProjectDialog;
    FileDialog saveProjectDialog;
};

} // namespace vintrel
