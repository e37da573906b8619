// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/menu/menutree.h"
#include "core/messages.h"
#include "core/page/pagesettings.h"
#include "core/project/project.h"
#include "form/checkfindings.h"
#include "form/controls.h"
#include "form/dialogs.h"
#include "form/preview.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <any>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vintrel {

class PageSink;
class RecoveryCopy;

// The main window's model: every control under its own name, the menu tree and the record list,
// and the handlers. It runs without any widget; the window program binds widgets to it.
// A member of the window that enters itself in the window's list of its kind as it is made, so that no list
// is a hand-kept copy of the members.
template <class Item> class Listed final : public Item {
public:
    template <class Base, class... Args>
    explicit Listed(std::vector<Base*>& list, Args&&... args) : Item(std::forward<Args>(args)...) {
        list.push_back(this);
    }
};

class MainForm final : private SettingsObserver {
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
    // The project's file name with the place of the modified mark, then the caption.
    QString windowTitle() const;
    bool isModified() const { return m_project.isModified(); }
    bool isCloseRequested() const { return m_closeRequested; }
    // Told when the caption changes or the window is to close.
    void setWindowBinding(std::function<void()> binding) { m_windowBinding = std::move(binding); }

    Control* findControl(QStringView name) const;
    template <class T> T* find(QStringView name) const { return dynamic_cast<T*>(findControl(name)); }
    const std::vector<Control*>& controls() const { return m_controls; }
    FileDialog* findDialog(QStringView name) const;

    Project& project() { return m_project; }
    const Project& project() const { return m_project; }
    // The project file last loaded or saved, empty for a new one.
    const QString& projectFile() const { return m_projectFile; }
    // The text area was last filled by the accessible page.
    bool sourceIsAccessiblePage() const { return m_sourceIsAccessiblePage; }
    // The text area's text as "Speichere Quelltext" writes it: in the encoding of its page.
    QByteArray sourceBytes() const;
    const MenuTree& menuTree() const { return m_project.menu(); }
    // Record line i describes the node with absolute index i.
    const LineList& records() const { return m_project.records(); }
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

    // Takes back the last change of the project, or brings back the change taken back last, with the selection,
    // the item fields and the command buttons as they were.
    void undo();
    void redo();

    // The screen font list: "Default" and every family once, sorted without regard to case.
    static QStringList screenFontList(const QStringList& families);
    // Whether the first argument turns on the page "Debug".
    static bool isDebugSwitch(const QString& firstArgument);
    // The project named on the command line: the first argument after a leading debug switch that is not
    // an option ("-..."); empty when there is none.
    static QString startupProject(const QStringList& arguments);

    // --- handlers, each bound by the UI map
    void start();
    // From now on a recovery copy of the project is kept under `folder` shortly after each change, and what a
    // window that ended badly left there is offered first.
    void enableRecovery(const QString& folder);
    // The recovery copy is written at once when it is due (its timer does this a second after a change).
    void writeRecoveryCopy();
    bool isRecoveryCopyDue() const { return m_recoveryTimer.isActive(); }

    // Closing asks first when the project has unsaved changes; saving, discarding or no change lets it close.
    void requestClose();

    // Menu editing (mainform_menu.cpp)
    void showSelectedItem();
    void updateAddButtons();
    void addItem();
    void addSubItem();
    void changeItem();
    void deleteItem(); // "delete" is taken by the language
    void moveUp();
    void moveDown();
    void browseLink();

    // Page settings (mainform_settings.cpp)
    // A setting's control changed: the project takes its value and runs the setting's coupling.
    void settingEdited(std::size_t row);
    // A colour swatch was clicked: the colour dialog, and on OK the colour with its Standard flag cleared.
    void chooseColor(std::size_t row);
    void browsePicture();
    void browseOutputFile();

    // Page generation and saving (mainform_source.cpp)
    void createSource();
    void appendPage();
    // The accessible page instead of the classic one, same stop as createSource().
    void createAccessibleSource();
    // The text area as it stands, in the encoding its page declares: UTF-8 when the accessible page filled it last,
    // Windows-1252 otherwise. Hand edits keep the page's encoding.
    void saveSource();
    // Asks for a site's folder and puts the accessible menu into every marked page there, then shows what it did.
    void insertIntoPages();

    // Project file set (mainform_project.cpp)
    void newProject();
    void openProject();
    void saveProjectAs();
    // Right after start: loads the project named on the command line as "Datei laden" does when that
    // file is chosen in its dialog, errors shown the same way.
    void openStartupProject();
    // What Load and Save do once their dialog has given the name of the tree outline file.
    void loadProject(const QString& chosen);
    void saveProject(const QString& chosen);
    // Saves under the project's own name, asking for one when it has none; false when the user cancelled.
    bool saveUnderItsName();
    // Ctrl+S: saveUnderItsName() as a command of its own (the tool bar's button always opens the dialog).
    void saveInPlace();
    // Typed by hand on the page "Debug": lines [first, first + count) became `lines`, one step of the history for a
    // run of keys.
    void typeRecordLines(int first, int count, const QStringList& lines);
    // Asks for an HTML page and puts its menu in place of the project's, as one step (mainform_import.cpp).
    void importPage();
    // Asks for a site's folder, shows the menu its pages share and, as the user answers, marks the old copies and
    // puts the menu, its records and the site's start page as output file in place of the project's
    // (mainform_takeover.cpp).
    void takeOverSite();

private:
    Dialogs& m_dialogs;
    QStringList m_arguments;
    FontFamilies m_fontFamilies;
    Project m_project;
    LineList m_sourceLines;
    // The text area was last filled by the accessible page, which declares UTF-8.
    bool m_sourceIsAccessiblePage = false;
    // The project file last loaded or saved, empty for a new one, and the site folder each was given last.
    QString m_projectFile;
    // The page "Speichere Quelltext" wrote last for this project, or that the user let it replace: its absolute
    // path and a hash of its bytes. Any other page, or this one changed since, is asked for before it is replaced.
    struct KnownPage {
        QString path;
        QByteArray hash;
    };
    std::optional<KnownPage> m_writtenPage;
    bool isKnownPage(const QString& path) const;
    // False when `path` is a page that is not known and the user keeps it.
    bool mayReplacePage(const QString& path);
    // The project save dialog's name, once the user let an existing file set go; nothing when cancelled.
    std::optional<QString> chooseProjectFile();
    // Asks before unsaved changes go (New, Load, closing); true when they were saved or may be discarded.
    bool mayDiscardChanges();
    QHash<QString, QString> m_siteFolders;
    std::unique_ptr<RecoveryCopy> m_recovery;
    QTimer m_recoveryTimer;
    // The revision of the project that the recovery copy holds; none while it holds nothing.
    std::optional<std::size_t> m_recoveryRevision;
    void keepRecoveryCopy();
    void offerRecovery(const QString& folder);
    std::vector<Control*> m_controls;
    std::vector<FileDialog*> m_fileDialogs;
    std::vector<Control*> m_settingControls; // by row of the settings table
    QString m_caption;
    bool m_closeRequested = false;
    std::function<void()> m_windowBinding;
    int m_dispatchDepth = 0;
    // The selection moved during the command running: the item fields follow when it is done.
    bool m_selectionMoved = false;
    // The project's values are being shown in the controls: their events are not the user's.
    bool m_showingSetting = false;

    void wireUiMap();
    void findSettingControls();
    void settingChanged(std::size_t row) override;
    // The controls show each setting the project changes.
    Subscription m_settingsListening;
    void showSetting(std::size_t row);
    void showAllSettings();
    SettingValue controlValue(std::size_t row) const;
    // The menu's command buttons, whose enabled state an undo step gives back.
    static constexpr std::size_t kCommandButtons = 6;
    // What of the window an undo step gives back besides the project.
    struct ViewState {
        int selected = -1;
        MenuEntry item;
        std::array<bool, kCommandButtons> enabled{};
    };
    ViewState viewState() const;
    void showViewState(const std::any& state);
    MenuEntry enteredItem() const { return {itemName.text(), itemLink.text(), itemTarget.text()}; }

public:
    // Controls, in the window's order; public, so the window and the tests reach each one by its name.
    // Main tool bar
    Listed<Button> newProjectButton{m_controls, QStringLiteral("ToolButton17"), true};
    Listed<Button> loadProjectButton{m_controls, QStringLiteral("ToolButton15"), true};
    Listed<Button> importPageButton{m_controls, QStringLiteral("ToolButtonImport"), true};
    Listed<Button> saveProjectButton{m_controls, QStringLiteral("ToolButton16"), true};
    Listed<Button> exitButton{m_controls, QStringLiteral("ToolButton9"), true};
    Listed<Button> checkButton{m_controls, QStringLiteral("ToolButtonCheck"), true};
    Listed<Button> takeOverSiteButton{m_controls, QStringLiteral("ToolButtonTakeOver"), true};

    // Pages
    Listed<Page> menuPage{m_controls, QStringLiteral("TabSheet1")};
    Listed<Page> settingsPage{m_controls, QStringLiteral("TabSheet4")};
    Listed<Page> sourcePage{m_controls, QStringLiteral("TabSheet3")};
    Listed<Page> debugPage{m_controls, QStringLiteral("TabSheet2")};
    Listed<PageControl> pages{m_controls, QStringLiteral("PageControl1"),
                              std::vector<Page*>{&menuPage, &settingsPage, &sourcePage, &debugPage}};

    // Page "Menü"
    Listed<TreeView> menuTreeView{m_controls, QStringLiteral("TreeView1"), m_project.menu(),
                                  m_project.menuAnnouncements()};
    Listed<Button> addItemButton{m_controls, QStringLiteral("ToolButton2"), false};
    Listed<Button> addSubItemButton{m_controls, QStringLiteral("ToolButton3"), false};
    Listed<Button> changeItemButton{m_controls, QStringLiteral("ToolButton10"), false};
    Listed<Button> deleteItemButton{m_controls, QStringLiteral("ToolButton5"), false};
    Listed<Button> moveUpButton{m_controls, QStringLiteral("ToolButton7"), false};
    Listed<Button> moveDownButton{m_controls, QStringLiteral("ToolButton8"), false};
    Listed<EditField> itemName{m_controls, QStringLiteral("menuname")};
    Listed<EditField> itemLink{m_controls, QStringLiteral("menulink")};
    Listed<EditField> itemTarget{m_controls, QStringLiteral("linktarget")};
    Listed<Button> browseLinkButton{m_controls, QStringLiteral("Button3"), true};

    // Page "Allgemeines": the controls of the settings table take their initial values from it.
    Listed<ComboBox> font{m_controls, settingControlName(&PageSettings::font)};
    Listed<ComboBox> alternativeFont{m_controls, settingControlName(&PageSettings::alternativeFont)};
    Listed<SpinBox> fontSize{m_controls, settingControlName(&PageSettings::fontSize), kSpinMinimum, kSpinMaximum};
    Listed<CheckBox> fontStandard{m_controls, settingControlName(&PageSettings::fontStandard)};
    Listed<ColorSwatch> textColor{m_controls, settingControlName(&PageSettings::textColor)};
    Listed<CheckBox> textColorStandard{m_controls, settingControlName(&PageSettings::textColorStandard)};
    Listed<ColorSwatch> backgroundColor{m_controls, settingControlName(&PageSettings::backgroundColor)};
    Listed<CheckBox> backgroundColorStandard{m_controls, settingControlName(&PageSettings::backgroundColorStandard)};
    Listed<SpinBox> subItemFontSize{m_controls, settingControlName(&PageSettings::subItemFontSize), kSpinMinimum,
                                    kSpinMaximum};
    Listed<CheckBox> subItemStandard{m_controls, settingControlName(&PageSettings::subItemStandard)};
    Listed<SpinBox> subItemLeftMargin{m_controls, settingControlName(&PageSettings::subItemLeftMargin), kSpinMinimum,
                                      kSpinMaximum};
    Listed<EditField> backgroundPicture{m_controls, settingControlName(&PageSettings::backgroundPicture)};
    Listed<Button> browsePictureButton{m_controls, QStringLiteral("Button1"), true};
    Listed<CheckBox> backgroundPictureStandard{m_controls,
                                               settingControlName(&PageSettings::backgroundPictureStandard)};
    Listed<ColorSwatch> linkColor{m_controls, settingControlName(&PageSettings::linkColor)};
    Listed<CheckBox> linkUnderlined{m_controls, settingControlName(&PageSettings::linkUnderlined)};
    Listed<CheckBox> linkStandard{m_controls, settingControlName(&PageSettings::linkStandard)};
    Listed<ColorSwatch> visitedLinkColor{m_controls, settingControlName(&PageSettings::visitedLinkColor)};
    Listed<CheckBox> visitedLinkUnderlined{m_controls, settingControlName(&PageSettings::visitedLinkUnderlined)};
    Listed<CheckBox> visitedLinkStandard{m_controls, settingControlName(&PageSettings::visitedLinkStandard)};
    Listed<ColorSwatch> activeLinkColor{m_controls, settingControlName(&PageSettings::activeLinkColor)};
    Listed<CheckBox> activeLinkUnderlined{m_controls, settingControlName(&PageSettings::activeLinkUnderlined)};
    Listed<CheckBox> activeLinkStandard{m_controls, settingControlName(&PageSettings::activeLinkStandard)};
    Listed<ColorSwatch> hoverLinkColor{m_controls, settingControlName(&PageSettings::hoverLinkColor)};
    Listed<CheckBox> hoverLinkUnderlined{m_controls, settingControlName(&PageSettings::hoverLinkUnderlined)};
    Listed<CheckBox> hoverLinkStandard{m_controls, settingControlName(&PageSettings::hoverLinkStandard)};
    Listed<EditField> title{m_controls, settingControlName(&PageSettings::title)};
    Listed<CheckBox> titleStandard{m_controls, settingControlName(&PageSettings::titleStandard)};
    Listed<ChoiceBox> siteStyle{m_controls, settingControlName(&PageSettings::siteStyle)};
    Listed<EditField> outputFile{m_controls, settingControlName(&PageSettings::outputFile)};
    Listed<Button> browseOutputFileButton{m_controls, QStringLiteral("Button2"), true};

    // Page "Quelltext"
    Listed<Button> createSourceButton{m_controls, QStringLiteral("ToolButton1"), true};
    Listed<Button> saveSourceButton{m_controls, QStringLiteral("ToolButton13"), true};
    Listed<Button> createAccessibleSourceButton{m_controls, QStringLiteral("ToolButtonAccessible"), true};
    Listed<Button> insertIntoPagesButton{m_controls, QStringLiteral("ToolButtonIntoPages"), true};
    Listed<Button> previewButton{m_controls, QStringLiteral("ToolButtonPreview"), true};
    Listed<TextArea> sourceText{m_controls, QStringLiteral("sourcecodememo"), m_sourceLines};

    // Page "Debug": shows the record list, and what the user types there becomes the record list.
    Listed<TextArea> recordListText{
        m_controls, QStringLiteral("Memo1"), m_project.records(), m_project.recordAnnouncements(),
        [this](int first, int count, const QStringList& lines) { typeRecordLines(first, count, lines); }};

    // Dialogs
    ColorDialog colorDialog{QStringLiteral("ColorDialog1"), m_dialogs};
    Listed<FileDialog> openPictureDialog{
        m_fileDialogs, QStringLiteral("OpenDialog1"), FileDialog::Kind::Open, messages::pictureFilter(), QString(),
        m_dialogs};
    Listed<FileDialog> saveOutputDialog{m_fileDialogs,          QStringLiteral("SaveDialog1"), FileDialog::Kind::Save,
                                        messages::pageFilter(), QStringLiteral("*.htm"),       m_dialogs};
    Listed<FileDialog> openLinkDialog{m_fileDialogs,          QStringLiteral("OpenDialog2"), FileDialog::Kind::Open,
                                      messages::linkFilter(), QStringLiteral("*.htm"),       m_dialogs};
    Listed<FileDialog> openProjectDialog{m_fileDialogs,
                                         QStringLiteral("mainopenDialog"),
                                         FileDialog::Kind::Open,
                                         messages::openProjectFilter(),
                                         QString(),
                                         m_dialogs};
    Listed<FileDialog> importPageDialog{m_fileDialogs,           QStringLiteral("importOpenDialog"),
                                        FileDialog::Kind::Open,  messages::pageFilter(),
                                        QStringLiteral("*.htm"), m_dialogs};
    Listed<FileDialog> saveProjectDialog{m_fileDialogs,           QStringLiteral("mainSaveDialog"),
                                         FileDialog::Kind::Save,  messages::saveProjectFilter(),
                                         QStringLiteral("*.vtf"), m_dialogs};

    // The check's findings beside the window, and the preview in the browser; each wires its own button.
    CheckFindings checkFindings{*this};
    Preview preview{*this};

private:
    // The buttons whose enabled state an undo step gives back.
    std::array<Button*, kCommandButtons> m_commandButtons{&addItemButton,    &addSubItemButton, &changeItemButton,
                                                          &deleteItemButton, &moveUpButton,     &moveDownButton};
};

} // namespace vintrel
