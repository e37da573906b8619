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
class TForm1 final : private ProjectObserver {
public:
    using FontFamilies = std::function<QStringList()>;

    // `arguments` are the command-line arguments after the program's name; `fontFamilies` lists the
    // installed screen font families.
    TForm1(Dialogs& dialogs, QStringList arguments, FontFamilies fontFamilies);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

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
    void FormCreate();
    void applicationend(Control* sender);

    // Menu editing (tform1_menu.cpp)
    void menuclick(Control* sender);
    void felderlehr(Control* sender);
    void addmenu(Control* sender);
    void addchildmenu(Control* sender);
    void editmenu(Control* sender);
    void delete_(Control* sender); // "delete" is taken by the language
    void menuup(Control* sender);
    void menudown(Control* sender);
    void Button3Click(Control* sender);

    // Page settings (tform1_settings.cpp)
    // A setting's control changed: the project takes its value and runs the setting's coupling.
    void settingEdited(std::size_t row);
    // A colour swatch was clicked: the colour dialog, and on OK the colour with its Standard flag cleared.
    void chooseColor(std::size_t row);
    void Button1Click(Control* sender);
    void Button2Click(Control* sender);

    // Page generation and saving (tform1_source.cpp)
    void createsource(Control* sender);
    void createsourcecode();
    void ToolButton13Click(Control* sender);

    // Project file set (tform1_project.cpp)
    void ToolButton17Click(Control* sender);
    void ToolButton15Click(Control* sender);
    void ToolButton16Click(Control* sender);
    // Right after FormCreate: loads the project named on the command line as "Datei laden" does when that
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
    MenuEntry enteredItem() const { return {menuname.text(), menulink.text(), linktarget.text()}; }

public:
    // Controls, in the window's order; public, so the window and the tests reach each one by its name.
    // Main tool bar
    Button ToolButton17{QStringLiteral("ToolButton17"), true};
    Button ToolButton15{QStringLiteral("ToolButton15"), true};
    Button ToolButton16{QStringLiteral("ToolButton16"), true};
    Button ToolButton9{QStringLiteral("ToolButton9"), true};

    // Pages
    Page TabSheet1{QStringLiteral("TabSheet1")};
    Page TabSheet4{QStringLiteral("TabSheet4")};
    Page TabSheet3{QStringLiteral("TabSheet3")};
    Page TabSheet2{QStringLiteral("TabSheet2")};
    PageControl PageControl1{QStringLiteral("PageControl1"), {&TabSheet1, &TabSheet4, &TabSheet3, &TabSheet2}};

    // Page "Menü"
    TreeView TreeView1{QStringLiteral("TreeView1"), m_project.menu()};
    Button ToolButton2{QStringLiteral("ToolButton2"), false};
    Button ToolButton3{QStringLiteral("ToolButton3"), false};
    Button ToolButton10{QStringLiteral("ToolButton10"), false};
    Button ToolButton5{QStringLiteral("ToolButton5"), false};
    Button ToolButton7{QStringLiteral("ToolButton7"), false};
    Button ToolButton8{QStringLiteral("ToolButton8"), false};
    EditField menuname{QStringLiteral("menuname")};
    EditField menulink{QStringLiteral("menulink")};
    EditField linktarget{QStringLiteral("linktarget")};
    Button Button3{QStringLiteral("Button3"), true};

    // Page "Allgemeines": the controls of the settings table take their initial values from it.
    ComboBox cbfont{QStringLiteral("cbfont")};
    ComboBox cbfont2{QStringLiteral("cbfont2")};
    SpinBox fontsize{QStringLiteral("fontsize"), 0, 100};
    CheckBox fontstandard{QStringLiteral("fontstandard")};
    ColorSwatch Panel1{QStringLiteral("Panel1")};
    CheckBox fontColorstandard{QStringLiteral("fontColorstandard")};
    ColorSwatch Panel2{QStringLiteral("Panel2")};
    CheckBox bgroundstandard{QStringLiteral("bgroundstandard")};
    SpinBox ufontsize{QStringLiteral("ufontsize"), 0, 100};
    CheckBox upointstandard{QStringLiteral("upointstandard")};
    SpinBox leftmar{QStringLiteral("leftmar"), 0, 100};
    EditField picfile{QStringLiteral("picfile")};
    Button Button1{QStringLiteral("Button1"), true};
    CheckBox picstandard{QStringLiteral("picstandard")};
    ColorSwatch Panel3{QStringLiteral("Panel3")};
    CheckBox linku{QStringLiteral("linku")};
    CheckBox linkstandard{QStringLiteral("linkstandard")};
    ColorSwatch Panel4{QStringLiteral("Panel4")};
    CheckBox vlinku{QStringLiteral("vlinku")};
    CheckBox vlinkstandard{QStringLiteral("vlinkstandard")};
    ColorSwatch Panel5{QStringLiteral("Panel5")};
    CheckBox alinku{QStringLiteral("alinku")};
    CheckBox alinkstandard{QStringLiteral("alinkstandard")};
    ColorSwatch Panel6{QStringLiteral("Panel6")};
    CheckBox hoveru{QStringLiteral("hoveru")};
    CheckBox hoverstandard{QStringLiteral("hoverstandard")};
    EditField titlename{QStringLiteral("titlename")};
    CheckBox titlestandard{QStringLiteral("titlestandard")};
    EditField filename{QStringLiteral("filename")};
    Button Button2{QStringLiteral("Button2"), true};

    // Page "Quelltext"
    Button ToolButton1{QStringLiteral("ToolButton1"), true};
    Button ToolButton13{QStringLiteral("ToolButton13"), true};
    TextArea sourcecodememo{QStringLiteral("sourcecodememo"), m_sourceLines};

    // Page "Debug": shows the record list, and what the user types there becomes the record list.
    TextArea Memo1{QStringLiteral("Memo1"), m_project.records()};

    // Dialogs
    ColorDialog ColorDialog1;
    FileDialog OpenDialog1;
    FileDialog SaveDialog1;
    FileDialog OpenDialog2;
    FileDialog mainopenDialog;
    FileDialog mainSaveDialog;
};

} // namespace vintrel
