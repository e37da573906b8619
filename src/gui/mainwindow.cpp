// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow.h"

#include "core/messages.h"
#include "gui/bindings.h"
#include "gui/checkfindingsdialog.h"
#include "gui/findbar.h"
#include "gui/fontfamilies.h"
#include "gui/menutreemodel.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "gui/widgets.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>

// The icons live in a static library, whose resources are not registered by themselves.
static void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace vintrel {

namespace {

constexpr int kClientWidth = 445;
constexpr int kClientHeight = 527;
constexpr int kMainToolBarHeight = 24;

// A tool bar as a plain strip: buttons at fixed places, an optional line along its bottom edge.
class ToolStrip final : public QWidget {
public:
    ToolStrip(const QString& name, bool bottomLine, QWidget* parent) : QWidget(parent), m_bottomLine(bottomLine) {
        setObjectName(name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_bottomLine)
            return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 2, width(), height() - 2);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    bool m_bottomLine;
};

template <class W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A text area as a Scintilla editor bound to its model, with its find bar.
void buildTextArea(AnchoredPage* page, TextArea& model, TextEditor::Kind kind, const QFont& font,
                   const std::function<void()>& beep) {
    auto* editor = named(new TextEditor(kind, font, page), model.name());
    editor->setBeep(beep);
    page->anchor(editor, AnchoredPage::Align::Client);
    new TextAreaBinding(editor, model);
    // Under the text area while it is open, in room the text area gives up meanwhile: nothing else moves.
    page->anchor(new FindBar(editor, page, beep), AnchoredPage::Align::Bottom, FindBar::kHeight);
}

} // namespace

QFont MainWindow::windowFont() {
    // A sans serif of the character height the layout is measured in, a little condensed so that every caption keeps
    // some room at the sides of its place, as with the narrow screen font the layout was made for.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    font.setStretch(92);
    return font;
}

MainWindow::MainWindow(QStringList arguments, Dialogs* dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    initIconResources();
    setObjectName(QStringLiteral("Form1"));
    m_dialogs.setParentWidget(this);
    m_form = std::make_unique<MainForm>(dialogs ? *dialogs : static_cast<Dialogs&>(m_dialogs), std::move(arguments),
                                        installedFontFamilies);
    m_form->preview.setUrlHandler(&m_urlHandler);
    // The one window sets the font of the whole program, dialogs included, so that a style sheet (which
    // resolves fonts against the application's) cannot bring another one back.
    QApplication::setFont(windowFont());
    setFont(windowFont());
    // Group box captions sit on the frame line, the frame begins at the box's top.
    setStyleSheet(QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 6px; }"
                                 "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0px 2px; }"
                                 "QCheckBox { spacing: 3px; }"));
    setFixedSize(kClientWidth, kClientHeight);
    build();
    m_form->setWindowBinding([this] {
        setWindowTitle(m_form->windowTitle());
        setWindowModified(m_form->isModified());
        if (m_form->isCloseRequested() && !m_closing)
            close();
    });
    // The desktop session ends: the same question, and "Abbrechen" keeps the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (!m_form->isModified() || !manager.allowsInteraction())
            return;
        const bool mayClose = askToClose();
        manager.release();
        if (!mayClose)
            manager.cancel();
    });
    m_form->start();
    m_form->openStartupProject();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
    // The widgets go first: their bindings point into the form and the tree model. Then the tree model,
    // which unhooks itself from the form's tree, and only then the form; Qt would delete the model, a
    // child object, after the form is gone.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    delete m_treeModel;
    m_treeModel = nullptr;
    m_form.reset();
}

bool MainWindow::askToClose() {
    if (!m_form->isCloseRequested()) {
        m_closing = true;
        m_form->exitButton.click();
        m_closing = false;
    }
    return m_form->isCloseRequested();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (askToClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::addUndoKeys() {
    const std::pair<QKeySequence, void (MainForm::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &MainForm::undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &MainForm::redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainForm::redo}};
    for (const auto& [key, command] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, command = command] {
            // In a field that edits text the keys are the field's own, also where it has no use for one of them.
            QWidget* focus = QApplication::focusWidget();
            if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QsciScintillaBase*>(focus) ||
                qobject_cast<QAbstractSpinBox*>(focus))
                return;
            (m_form.get()->*command)();
        });
    }
}

QToolButton* MainWindow::toolButton(QWidget* bar, Button& model, int left, const QString& hint, const QString& icon) {
    auto* button = named(new QToolButton(bar), model.name());
    button->setGeometry(left, 0, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setIcon(QIcon(QStringLiteral(":/icons/") + icon));
    button->setIconSize(QSize(16, 16));
    bindButton(button, model);
    return button;
}

QWidget* MainWindow::separator(QWidget* bar, const QString& name, int left) {
    auto* line = named(new QFrame(bar), name);
    line->setGeometry(left, 0, 8, 22);
    line->setFrameStyle(QFrame::NoFrame);
    return line;
}

QLabel* MainWindow::label(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = named(new QLabel(text, parent), name);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void MainWindow::beepOnRefusal(QLineEdit* edit) {
    connect(edit, &QLineEdit::inputRejected, this, [this] { m_form->dialogs().beep(); });
}

QGroupBox* MainWindow::groupBox(QWidget* parent, const QString& name, const QString& title, QRect geometry) {
    auto* box = named(new QGroupBox(title, parent), name);
    box->setGeometry(geometry);
    return box;
}

void MainWindow::build() {
    MainForm& f = *m_form;

    auto* bar = new ToolStrip(QStringLiteral("ToolBar1"), true, this);
    bar->setGeometry(0, 0, kClientWidth, kMainToolBarHeight);
    toolButton(bar, f.newProjectButton, 0, QStringLiteral("Neu (Strg+N)"), QStringLiteral("new.svg"));
    toolButton(bar, f.loadProjectButton, 23, QStringLiteral("Datei laden (Strg+O)"), QStringLiteral("load.svg"));
    toolButton(bar, f.saveProjectButton, 46, QStringLiteral("datei speichern (Strg+S)"), QStringLiteral("save.svg"));
    separator(bar, QStringLiteral("ToolButton14"), 69);
    toolButton(bar, f.exitButton, 77, QStringLiteral("Programm beenden (Strg+Q)"), QStringLiteral("exit.svg"));
    // In the bar's free room, so that no button of the window moves.
    toolButton(bar, f.importPageButton, 100, QStringLiteral("Menü aus HTML-Seite übernehmen"),
               QStringLiteral("import.svg"));
    // After the buttons that were there, the import button included, so that none of them moves.
    separator(bar, QStringLiteral("ToolButtonCheckSeparator"), 123);
    toolButton(bar, f.checkButton, 131, messages::checkProjectTip(), QStringLiteral("check.svg"));
    new CheckFindingsDialog(f, this);
    // The place of a finding: its control's widget takes the focus, in the main window.
    f.checkFindings.setFocusRequest([this](const Control& control) {
        if (auto* widget = findChild<QWidget*>(control.name())) {
            activateWindow();
            widget->setFocus(Qt::OtherFocusReason);
        }
    });
    // The keys every desktop program has for these, also while a text field has the focus. Quit is the window's
    // own key: platform themes that bind none (qt6ct, offscreen) would leave it dead. Save goes under the project's
    // own name; the button keeps its dialog.
    const std::pair<QKeySequence, std::function<void()>> fileKeys[] = {
        {QKeySequence(QKeySequence::New), [form = &f] { form->newProjectButton.click(); }},
        {QKeySequence(QKeySequence::Open), [form = &f] { form->loadProjectButton.click(); }},
        {QKeySequence(QKeySequence::Save), [form = &f] { form->saveInPlace(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), [form = &f] { form->exitButton.click(); }}};
    for (const auto& [key, command] : fileKeys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, command);
    }

    m_pages = named(new QTabWidget(this), QStringLiteral("PageControl1"));
    m_pages->setGeometry(0, kMainToolBarHeight, kClientWidth, kClientHeight - kMainToolBarHeight);
    m_pages->setFocusPolicy(Qt::TabFocus);
    const std::pair<Page*, QString> pages[] = {{&f.menuPage, QStringLiteral("Menü")},
                                               {&f.settingsPage, QStringLiteral("Allgemeines")},
                                               {&f.sourcePage, QStringLiteral("Quelltext")},
                                               {&f.debugPage, QStringLiteral("Debug")}};
    for (const auto& [model, caption] : pages) {
        auto* page = named(new AnchoredPage, model->name());
        m_pages->addTab(page, caption);
    }
    buildMenuPage(m_pages->widget(0));
    buildSettingsPage(m_pages->widget(1));
    buildSourcePage(m_pages->widget(2));
    buildDebugPage(m_pages->widget(3));
    bindPageControl(m_pages, f.pages);
    addUndoKeys();
}

void MainWindow::buildMenuPage(QWidget* pageWidget) {
    MainForm& f = *m_form;
    auto* page = static_cast<AnchoredPage*>(pageWidget);

    auto* tree = named(new MenuTreeView(page), f.menuTreeView.name());
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setUniformRowHeights(true);
    page->anchor(tree, AnchoredPage::Align::Left, 167);
    m_treeModel = new MenuTreeModel(f.menuTreeView, f.project().menuAnnouncements(), this);
    new TreeViewBinding(tree, f.menuTreeView, *m_treeModel);

    QGroupBox* box = groupBox(page, QStringLiteral("GroupBox1"), QStringLiteral("Menü"), {172, 0, 261, 161});
    auto* bar = new ToolStrip(QStringLiteral("menuToolBar"), true, box);
    bar->setGeometry(2, 15, 257, 24);
    toolButton(bar, f.addItemButton, 0, QStringLiteral("Neuen Menüpunkt"), QStringLiteral("addmenu.svg"));
    toolButton(bar, f.addSubItemButton, 23, QStringLiteral("Neuen Untermenüpunkt"), QStringLiteral("addchild.svg"));
    separator(bar, QStringLiteral("ToolButton4"), 46);
    toolButton(bar, f.changeItemButton, 54, QStringLiteral("Menupunkt ändern"), QStringLiteral("editmenu.svg"));
    separator(bar, QStringLiteral("ToolButton11"), 77);
    toolButton(bar, f.deleteItemButton, 85, QStringLiteral("Menüpunkt löschen (Entf)"),
               QStringLiteral("deletemenu.svg"));
    separator(bar, QStringLiteral("ToolButton6"), 108);
    toolButton(bar, f.moveUpButton, 116, QStringLiteral("nach oben (Alt+Pfeil oben)"), QStringLiteral("up.svg"));
    toolButton(bar, f.moveDownButton, 139, QStringLiteral("nach unten (Alt+Pfeil unten)"), QStringLiteral("down.svg"));
    // The same buttons from the keyboard while the tree has the focus: a disabled button runs nothing.
    const std::pair<QKeySequence, Button*> treeKeys[] = {{QKeySequence(Qt::ALT | Qt::Key_Up), &f.moveUpButton},
                                                         {QKeySequence(Qt::ALT | Qt::Key_Down), &f.moveDownButton},
                                                         {QKeySequence(Qt::Key_Delete), &f.deleteItemButton}};
    for (const auto& [key, button] : treeKeys) {
        auto* shortcut = new QShortcut(key, tree);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [button = button] { button->click(); });
    }

    const auto edit = [this, box](EditField& model, int left, int top) {
        auto* widget = named(new QLineEdit(box), model.name());
        widget->setGeometry(left, top, 160, 21);
        bindEditField(widget, model);
        refuseFieldSeparator(widget, model);
        beepOnRefusal(widget);
        return widget;
    };
    label(box, QStringLiteral("Label1"), QStringLiteral("Name"), 5, 45);
    QLineEdit* name = edit(f.itemName, 73, 43);
    label(box, QStringLiteral("Label2"), QStringLiteral("Link"), 5, 69);
    QLineEdit* link = edit(f.itemLink, 73, 68);
    label(box, QStringLiteral("Label19"), QStringLiteral("Targetframe"), 2, 93);
    QLineEdit* target = edit(f.itemTarget, 73, 92);
    auto* browse = named(new QPushButton(QStringLiteral("Durschsuchen"), box), f.browseLinkButton.name());
    browse->setGeometry(159, 121, 75, 25);
    bindButton(browse, f.browseLinkButton);

    setTabOrder(tree, name);
    setTabOrder(name, link);
    setTabOrder(link, browse);
    setTabOrder(browse, target);
}

void MainWindow::buildSettingsPage(QWidget* page) {
    MainForm& f = *m_form;
    std::vector<QWidget*> focusOrder;

    const auto combo = [this, &focusOrder](QWidget* parent, ComboBox& model, int left, int top) {
        auto* widget = named(new QComboBox(parent), model.name());
        widget->setGeometry(left, top, 145, 21);
        bindComboBox(widget, model);
        beepOnRefusal(widget->lineEdit());
        focusOrder.push_back(widget);
    };
    MainForm* form = m_form.get();
    const auto spin = [&focusOrder, form](QWidget* parent, SpinBox& model, int left, int top) {
        auto* widget = new SpinBoxWidget(model, parent);
        widget->setGeometry(left, top, 45, 22);
        widget->setBeep([form] { form->dialogs().beep(); });
        focusOrder.push_back(widget);
    };
    const auto check = [](QWidget* parent, CheckBox& model, const QString& caption, QRect geometry) {
        auto* widget = named(new QCheckBox(caption, parent), model.name());
        widget->setGeometry(geometry);
        bindCheckBox(widget, model);
        return widget;
    };
    const auto standard = [&](QWidget* parent, CheckBox& model, QRect geometry) {
        focusOrder.push_back(check(parent, model, QStringLiteral("Standard"), geometry));
    };
    const auto swatch = [](QWidget* parent, ColorSwatch& model, int left, int top) {
        auto* widget = new ColorSwatchWidget(model, parent);
        widget->setGeometry(left, top, 25, 25);
    };
    const auto edit = [this, &focusOrder](QWidget* parent, EditField& model, QRect geometry) {
        auto* widget = named(new QLineEdit(parent), model.name());
        widget->setGeometry(geometry);
        bindEditField(widget, model);
        beepOnRefusal(widget);
        focusOrder.push_back(widget);
    };
    const auto push = [&focusOrder](QWidget* parent, Button& model, int left, int top) {
        auto* widget = named(new QPushButton(QStringLiteral("Durchsuchen"), parent), model.name());
        widget->setGeometry(left, top, 75, 25);
        bindButton(widget, model);
        focusOrder.push_back(widget);
    };

    QGroupBox* font = groupBox(page, QStringLiteral("GroupBox2"), QStringLiteral("Schrift"), {1, 9, 240, 104});
    label(font, QStringLiteral("Label3"), QStringLiteral("Schrift:"), 4, 22);
    combo(font, f.font, 88, 20);
    label(font, QStringLiteral("Label4"), QStringLiteral("Alternativ-Schrift:"), 4, 50);
    combo(font, f.alternativeFont, 88, 48);
    label(font, QStringLiteral("Label5"), QStringLiteral("Schriftgröße:"), 4, 77);
    spin(font, f.fontSize, 88, 75);
    label(font, QStringLiteral("Label12"), QStringLiteral("px"), 135, 77);
    standard(font, f.fontStandard, {165, 76, 65, 17});

    QGroupBox* colours = groupBox(page, QStringLiteral("GroupBox3"), QStringLiteral("Farben"), {249, 9, 185, 104});
    label(colours, QStringLiteral("Label6"), QStringLiteral("Schrift:"), 4, 22);
    swatch(colours, f.textColor, 72, 16);
    standard(colours, f.textColorStandard, {108, 20, 69, 17});
    label(colours, QStringLiteral("Label7"), QStringLiteral("Hintergrund:"), 4, 50);
    swatch(colours, f.backgroundColor, 72, 45);
    standard(colours, f.backgroundColorStandard, {108, 48, 69, 17});

    QGroupBox* links = groupBox(page, QStringLiteral("GroupBox4"), QStringLiteral("Links"), {1, 210, 433, 135});
    struct LinkRow {
        const char16_t* labelName;
        const char16_t* caption;
        int labelTop;
        ColorSwatch& colour;
        CheckBox& underline;
        CheckBox& flag;
        int top;
    };
    const LinkRow rows[] = {
        {u"Label8", u"Link:", 25, f.linkColor, f.linkUnderlined, f.linkStandard, 23},
        {u"Label9", u"besuchter Link:", 53, f.visitedLinkColor, f.visitedLinkUnderlined, f.visitedLinkStandard, 51},
        {u"Label10", u"aktiver Link:", 81, f.activeLinkColor, f.activeLinkUnderlined, f.activeLinkStandard, 79},
        {u"Label11", u"Hover-Link:", 108, f.hoverLinkColor, f.hoverLinkUnderlined, f.hoverLinkStandard, 106},
    };
    std::vector<QWidget*> underlines;
    for (const LinkRow& row : rows) {
        label(links, QString::fromUtf16(row.labelName), QString::fromUtf16(row.caption), 4, row.labelTop);
        swatch(links, row.colour, 86, row.top - 4);
        underlines.push_back(check(links, row.underline, QStringLiteral("unterstrichen"), {120, row.top, 89, 17}));
        standard(links, row.flag, {356, row.top, 73, 17});
    }
    // The underline boxes follow the Standard boxes, in the order link, active, visited, hover.
    for (const int i : {0, 2, 1, 3})
        focusOrder.push_back(underlines[std::size_t(i)]);

    QGroupBox* sub = groupBox(page, QStringLiteral("GroupBox5"), QStringLiteral("Unterpunkte"), {1, 114, 240, 95});
    label(sub, QStringLiteral("Label13"), QStringLiteral("Schriftgröße"), 8, 19);
    spin(sub, f.subItemFontSize, 88, 17);
    label(sub, QStringLiteral("Label14"), QStringLiteral("px"), 135, 19);
    standard(sub, f.subItemStandard, {165, 18, 65, 17});
    label(sub, QStringLiteral("Label17"), QStringLiteral("Randabstand"), 8, 44);
    spin(sub, f.subItemLeftMargin, 88, 46);
    label(sub, QStringLiteral("Label18"), QStringLiteral("px"), 135, 44);

    QGroupBox* picture =
        groupBox(page, QStringLiteral("GroupBox6"), QStringLiteral("Hintergrundbild"), {249, 114, 185, 95});
    edit(picture, f.backgroundPicture, {4, 23, 173, 21});
    push(picture, f.browsePictureButton, 4, 50);
    standard(picture, f.backgroundPictureStandard, {108, 56, 69, 17});

    QGroupBox* file = groupBox(page, QStringLiteral("GroupBox7"), QStringLiteral("Dateiname"), {1, 401, 433, 56});
    label(file, QStringLiteral("Label15"), QStringLiteral("Dateiname:"), 8, 24);
    edit(file, f.outputFile, {88, 22, 257, 21});
    push(file, f.browseOutputFileButton, 350, 20);

    QGroupBox* title = groupBox(page, QStringLiteral("GroupBox8"), QStringLiteral("Titel"), {1, 346, 433, 55});
    label(title, QStringLiteral("Label16"), QStringLiteral("Titel:"), 4, 20);
    edit(title, f.title, {88, 18, 257, 21});
    standard(title, f.titleStandard, {356, 18, 70, 17});

    // In the free room below the file name, so that nothing of the page moves.
    label(page, QStringLiteral("LabelSiteStyle"), messages::siteStyleLabel(), 9, 461);
    auto* style = named(new QComboBox(page), f.siteStyle.name());
    style->setGeometry(89, 458, 257, 21);
    bindChoiceBox(style, f.siteStyle);
    focusOrder.push_back(style);

    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
}

void MainWindow::buildSourcePage(QWidget* pageWidget) {
    MainForm& f = *m_form;
    auto* page = static_cast<AnchoredPage*>(pageWidget);
    auto* bar = new ToolStrip(QStringLiteral("quelltextToolBar"), false, page);
    page->anchor(bar, AnchoredPage::Align::Top, 22);
    toolButton(bar, f.createSourceButton, 0, QStringLiteral("Quelltext erstellen"), QStringLiteral("createsource.svg"));
    separator(bar, QStringLiteral("ToolButton12"), 23);
    toolButton(bar, f.saveSourceButton, 31, QStringLiteral("Speichere Quelltext"), QStringLiteral("save.svg"));
    // In the free room after the two, so that nothing of the page moves.
    toolButton(bar, f.createAccessibleSourceButton, 54, QStringLiteral("Barrierefreie Seite erstellen"),
               QStringLiteral("createaccessible.svg"));
    toolButton(bar, f.insertIntoPagesButton, 77, QStringLiteral("Menü in Seiten einsetzen"),
               QStringLiteral("intopages.svg"));
    toolButton(bar, f.previewButton, 100, messages::previewTip(), QStringLiteral("preview.svg"));

    buildTextArea(page, f.sourceText, TextEditor::Kind::PageSource, oneWidthFont(windowFont().pixelSize()),
                  [this] { m_form->dialogs().beep(); });
}

void MainWindow::buildDebugPage(QWidget* pageWidget) {
    buildTextArea(static_cast<AnchoredPage*>(pageWidget), m_form->recordListText, TextEditor::Kind::RecordList,
                  windowFont(), [this] { m_form->dialogs().beep(); });
}

} // namespace vintrel
