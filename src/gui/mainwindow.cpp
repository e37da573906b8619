// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow.h"

#include "core/messages.h"
#include "gui/bindings.h"
#include "gui/checkfindingsdialog.h"
#include "gui/findbar.h"
#include "gui/fontfamilies.h"
#include "gui/menutreemodel.h"
#include "gui/placing.h"
#include "gui/settingspage.h"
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

// The controls are placed by pixel positions measured against this client area, so a change here
// means checking the geometry in the build functions too.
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
    // A darker line with a lighter one below it looks like a groove. In a bar 24 high they lie at
    // y 22 and 23, just below the tool buttons, which cover 0 to 21.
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

// A text area as a Scintilla editor bound to its model, with its find bar.
void buildTextArea(AnchoredPage* page, TextArea& model, TextEditor::Kind kind, const QFont& font,
                   const std::function<void()>& beep) {
    // The name is set before the find bar is made, because FindBar builds its own object name from
    // it.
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
    // The hint matters where the named family is not installed: Qt then looks for another sans
    // serif.
    font.setStyleHint(QFont::SansSerif);
    // A size in pixels, not points, so that captions do not grow with the screen's resolution
    // setting while the pixel positions around them stay the same.
    font.setPixelSize(11);
    font.setStretch(92);
    return font;
}

// The order matters: the form is made before build(), because the widgets are bound to its parts,
// and the window binding is in place before start() and the startup project, so that a title or
// modified state they set can reach the window.
MainWindow::MainWindow(QStringList arguments, Dialogs* dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    // Comes before build(), which loads the buttons' pictures from ":/icons/".
    initIconResources();
    setObjectName(QStringLiteral("Form1"));
    m_dialogs.setParentWidget(this);
    // Dialogs passed in by the caller take the place of the window's own. The font list is handed
    // over as a function, not as a finished list.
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
    // There is no layout that could spread the controls over a larger window, so the size is
    // fixed.
    setFixedSize(kClientWidth, kClientHeight);
    build();
    m_form->setWindowBinding([this] {
        setWindowTitle(m_form->windowTitle());
        setWindowModified(m_form->isModified());
        // When the exit button sets the request, close() leads to closeEvent(), which finds the
        // request already made and does not ask again. While askToClose() itself clicks that
        // button, `m_closing` keeps this from calling close() a second time from within.
        if (m_form->isCloseRequested() && !m_closing)
            close();
    });
    // The desktop session ends: the same question, and "Abbrechen" keeps the session.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // The order of the two tests counts: with nothing modified the session manager is not even
        // asked for interaction. Where it is asked and refuses, no question may be shown, and the
        // session ends without one.
        if (!m_form->isModified() || !manager.allowsInteraction())
            return;
        const bool mayClose = askToClose();
        // The permission to interact is given back as soon as the question is answered, since the
        // session manager holds it for this program until then.
        manager.release();
        if (!mayClose)
            manager.cancel();
    });
    m_form->start();
    m_form->openStartupProject();
    // Centres the window in the area that task bars leave free. With 1920 by 1080 at the origin
    // the centre is (959, 539), the window's own centre is (222, 263), and the window moves to
    // (737, 276).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

MainWindow::~MainWindow() {
    // The widgets go first: their bindings point into the form and the tree model. Then the tree model,
    // which unhooks itself from the form's tree, and only then the form; Qt would delete the model, a
    // child object, after the form is gone.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    qDeleteAll(children);
    // Deleting the model takes it off this window's list of children, so Qt does not delete it
    // again later.
    delete m_treeModel;
    m_treeModel = nullptr;
    m_form.reset();
}

// Runs the form's own exit command and reads the answer from the close request: still unset
// afterwards means that the window stays. A request made earlier counts as the answer, so the user
// is not asked twice.
bool MainWindow::askToClose() {
    if (!m_form->isCloseRequested()) {
        m_closing = true;
        m_form->exitButton.click();
        m_closing = false;
    }
    return m_form->isCloseRequested();
}

// The title bar's button and the close() from the window binding both arrive here. An ignored
// event leaves the window open.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (askToClose())
        event->accept();
    else
        event->ignore();
}

void MainWindow::addUndoKeys() {
    // Redo has two keys, so its command stands here twice.
    const std::pair<QKeySequence, void (MainForm::*)()> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &MainForm::undo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &MainForm::redo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainForm::redo}};
    for (const auto& [key, command] : keys) {
        // Without a context of its own the shortcut has Qt's default, the whole window, which is
        // why the focus is looked at when the key arrives.
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, command = command] {
            // In a field that edits text the keys are the field's own, also where it has no use for one of them.
            QWidget* focus = QApplication::focusWidget();
            // Without this test Ctrl+Z in a text field that has nothing left to undo could undo a
            // change of the project instead. Spin boxes are tested by their own class, because the
            // box and not its inner line edit holds the focus.
            if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QsciScintillaBase*>(focus) ||
                qobject_cast<QAbstractSpinBox*>(focus))
                return;
            (m_form.get()->*command)();
        });
    }
}

// Places are given by the caller and follow from the widths, 23 for a button and 8 for a
// separator. In the main bar the button at 46 ends at 69, the separator there ends at 77, and the
// next button starts at 77.
QToolButton* MainWindow::toolButton(QWidget* bar, Button& model, int left, const QString& hint, const QString& icon) {
    auto* button = named(new QToolButton(bar), model.name());
    button->setGeometry(left, 0, 23, 22);
    button->setAutoRaise(true);
    // A click leaves the focus in the field or tree that has it, so the keys tied to that widget
    // go on working.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    button->setIcon(QIcon(QStringLiteral(":/icons/") + icon));
    button->setIconSize(QSize(16, 16));
    bindButton(button, model);
    return button;
}

// Draws nothing: it is a gap of 8 pixels between groups of buttons, with a name.
QWidget* MainWindow::separator(QWidget* bar, const QString& name, int left) {
    auto* line = named(new QFrame(bar), name);
    line->setGeometry(left, 0, 8, 22);
    line->setFrameStyle(QFrame::NoFrame);
    return line;
}

void MainWindow::build() {
    MainForm& f = *m_form;

    auto* bar = new ToolStrip(QStringLiteral("ToolBar1"), true, this);
    bar->setGeometry(0, 0, kClientWidth, kMainToolBarHeight);
    toolButton(bar, f.newProjectButton, 0, messages::newProjectTip(), QStringLiteral("new.svg"));
    toolButton(bar, f.loadProjectButton, 23, messages::loadProjectTip(), QStringLiteral("load.svg"));
    toolButton(bar, f.saveProjectButton, 46, messages::saveProjectTip(), QStringLiteral("save.svg"));
    separator(bar, QStringLiteral("ToolButton14"), 69);
    toolButton(bar, f.exitButton, 77, messages::exitTip(), QStringLiteral("exit.svg"));
    // In the bar's free room, so that no button of the window moves.
    toolButton(bar, f.importPageButton, 100, messages::importPageTip(), QStringLiteral("import.svg"));
    // After the buttons that were there, the import button included, so that none of them moves.
    separator(bar, QStringLiteral("ToolButtonCheckSeparator"), 123);
    toolButton(bar, f.checkButton, 131, messages::checkProjectTip(), QStringLiteral("check.svg"));
    // In the free room after the check, so that nothing of the bar moves.
    toolButton(bar, f.takeOverSiteButton, 154, messages::takeOverSiteHint(), QStringLiteral("takeover.svg"));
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
    const std::pair<Page*, QString> pages[] = {{&f.menuPage, messages::menuCaption()},
                                               {&f.settingsPage, messages::settingsPageCaption()},
                                               {&f.sourcePage, messages::sourcePageCaption()},
                                               {&f.debugPage, messages::debugPageCaption()}};
    for (const auto& [model, caption] : pages) {
        auto* page = named(new AnchoredPage, model->name());
        m_pages->addTab(page, caption);
    }
    buildMenuPage(m_pages->widget(0));
    buildSettingsPage(m_pages->widget(1), f);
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

    QGroupBox* box = groupBox(page, QStringLiteral("GroupBox1"), messages::menuCaption(), {172, 0, 261, 161});
    auto* bar = new ToolStrip(QStringLiteral("menuToolBar"), true, box);
    bar->setGeometry(2, 15, 257, 24);
    toolButton(bar, f.addItemButton, 0, messages::addItemTip(), QStringLiteral("addmenu.svg"));
    toolButton(bar, f.addSubItemButton, 23, messages::addSubItemTip(), QStringLiteral("addchild.svg"));
    separator(bar, QStringLiteral("ToolButton4"), 46);
    toolButton(bar, f.changeItemButton, 54, messages::changeItemTip(), QStringLiteral("editmenu.svg"));
    separator(bar, QStringLiteral("ToolButton11"), 77);
    toolButton(bar, f.deleteItemButton, 85, messages::deleteItemTip(), QStringLiteral("deletemenu.svg"));
    separator(bar, QStringLiteral("ToolButton6"), 108);
    toolButton(bar, f.moveUpButton, 116, messages::moveUpTip(), QStringLiteral("up.svg"));
    toolButton(bar, f.moveDownButton, 139, messages::moveDownTip(), QStringLiteral("down.svg"));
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
        beepOnRefusal(widget, *m_form);
        return widget;
    };
    label(box, QStringLiteral("Label1"), messages::nameField(), 5, 45);
    QLineEdit* name = edit(f.itemName, 73, 43);
    label(box, QStringLiteral("Label2"), messages::linkField(), 5, 69);
    QLineEdit* link = edit(f.itemLink, 73, 68);
    label(box, QStringLiteral("Label19"), messages::targetFrameLabel(), 2, 93);
    QLineEdit* target = edit(f.itemTarget, 73, 92);
    auto* browse = named(new QPushButton(messages::browseLinkCaption(), box), f.browseLinkButton.name());
    browse->setGeometry(159, 121, 75, 25);
    bindButton(browse, f.browseLinkButton);

    setTabOrder(tree, name);
    setTabOrder(name, link);
    setTabOrder(link, browse);
    setTabOrder(browse, target);
}

void MainWindow::buildSourcePage(QWidget* pageWidget) {
    MainForm& f = *m_form;
    auto* page = static_cast<AnchoredPage*>(pageWidget);
    auto* bar = new ToolStrip(QStringLiteral("quelltextToolBar"), false, page);
    page->anchor(bar, AnchoredPage::Align::Top, 22);
    toolButton(bar, f.createSourceButton, 0, messages::createSourceTip(), QStringLiteral("createsource.svg"));
    separator(bar, QStringLiteral("ToolButton12"), 23);
    toolButton(bar, f.saveSourceButton, 31, messages::saveSourceTip(), QStringLiteral("save.svg"));
    // In the free room after the two, so that nothing of the page moves.
    toolButton(bar, f.createAccessibleSourceButton, 54, messages::createAccessibleSourceTip(),
               QStringLiteral("createaccessible.svg"));
    toolButton(bar, f.insertIntoPagesButton, 77, messages::insertIntoPagesTip(), QStringLiteral("intopages.svg"));
    toolButton(bar, f.previewButton, 100, messages::previewTip(), QStringLiteral("preview.svg"));

    buildTextArea(page, f.sourceText, TextEditor::Kind::PageSource, oneWidthFont(windowFont().pixelSize()),
                  [this] { m_form->dialogs().beep(); });
}

void MainWindow::buildDebugPage(QWidget* pageWidget) {
    // No tool bar here, so the text area has the whole page while its find bar is closed. It is
    // shown in the window's font, not in a fixed-width one as on the source page.
    buildTextArea(static_cast<AnchoredPage*>(pageWidget), m_form->recordListText, TextEditor::Kind::RecordList,
                  windowFont(), [this] { m_form->dialogs().beep(); });
}

} // namespace vintrel
