// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "core/messages.h"
#include "gui/bindings.h"
#include "gui/fontfamilies.h"
#include "gui/mainwindow.h"
#include "gui/menutreemodel.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "projectoutline.h"
#include "windowfixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

using Window = WindowFixture;

// Gives the text a user reads for a widget, wherever its type keeps it. QToolButton has to come
// before QAbstractButton, its base class: a tool button would otherwise answer with its text
// instead of its tooltip. Push buttons and check boxes take the second branch. Other types give an
// empty string, which is what the rows without a caption expect.
QString captionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QToolButton*>(widget))
        return button->toolTip();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return box->title();
    return {};
}

} // namespace

// These tests compare two sides of one window: the model controls reached through form() and the
// Qt widgets found by object name. Changes are made on one side and read on the other. Tests that
// depend on focus or on painting first show the window and wait until it is exposed. QTest calls a
// slot once for each row of its _data partner, and a new window is built for each run.
class TestGuiWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowFrame();
    void controls_data();
    void controls();
    void everyModelControlHasItsWidget();
    void pagesAndDebugSwitch_data();
    void pagesAndDebugSwitch();
    void captionsFitTheirControls();
    void focusOrder_data();
    void focusOrder();
    void fontListsFilled();
    void fontFamiliesWithoutFoundryOrAlias_data();
    void fontFamiliesWithoutFoundryOrAlias();
    void openFontListShowsLongNames();
    void pageChangeFocusesFirstControl_data();
    void pageChangeFocusesFirstControl();
    void menuFieldsRefuseFieldSeparator_data();
    void menuFieldsRefuseFieldSeparator();
    void treeKeepsItsHighlight();
    void quitButtonClosesTheWindow();
    void errorInHandlerReachesErrorBox();
    void memoShowsRecordListAndTakesHandEdits();
    void hiddenMemoCatchesUpWhenShown();
    void editFieldRefusesWhatFilesCannotStore();
    void textAreaRefusesWhatFilesCannotStore();
    void spinBoxWidgetKeysArrowsAndFocus();
    void treeModelPassesModelTester();
    void treeViewFollowsSelectionAndClicks();
    void windowsComeAndGoCleanly();
};

void TestGuiWindow::windowFrame() {
    Window w;
    QCOMPARE(w.window.size(), QSize(445, 527));
    // Equal minimum and maximum sizes keep the user from resizing the window, which is why the
    // controls can have fixed places.
    QCOMPARE(w.window.minimumSize(), w.window.maximumSize());
    // Qt shows the title without its "[*]" while the project is unchanged.
    QCOMPARE(w.window.windowTitle(), QStringLiteral("Vintrel[*]"));
    QVERIFY(!w.window.isWindowModified());
    QVERIFY(!(w.window.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The tool bar and the pages fill the window without a gap: 24 + 503 = 527, the height checked
    // above.
    QCOMPARE(w.widget(u"ToolBar1"_s)->geometry(), QRect(0, 0, 445, 24));
    QCOMPARE(w.widget(u"PageControl1"_s)->geometry(), QRect(0, 24, 445, 503));
}

// One row for each control as it is in a new window, before a project is loaded or a handler has
// run. The name is both the object name and the row's tag, so a failure names the control.
// Geometry is relative to the parent widget, so places start again from 0 inside a group box or
// tool bar.
void TestGuiWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry"); // null when the control is placed by alignment
    QTest::addColumn<bool>("enabled");

    // Names and class names are plain ASCII, while captions come as QString because many have
    // umlauts.
    const auto row = [](const char* name, const char* kind, const QString& caption, QRect geometry, bool enabled) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << caption << geometry << enabled;
    };
    const auto s = [](const char16_t* text) { return QString::fromUtf16(text); };
    // Main tool bar
    row("ToolButton17", "QToolButton", s(u"Neu (Strg+N)"), {0, 0, 23, 22}, true);
    row("ToolButton15", "QToolButton", s(u"Datei laden (Strg+O)"), {23, 0, 23, 22}, true);
    row("ToolButton16", "QToolButton", s(u"datei speichern (Strg+S)"), {46, 0, 23, 22}, true);
    // Separators are frames 8 pixels wide among buttons 23 wide, and each starts where the one
    // before ends: 46 + 23 = 69, then 69 + 8 = 77. A control put in between moves the ones to its
    // right.
    row("ToolButton14", "QFrame", {}, {69, 0, 8, 22}, true);
    row("ToolButton9", "QToolButton", s(u"Programm beenden (Strg+Q)"), {77, 0, 23, 22}, true);
    row("ToolButtonImport", "QToolButton", s(u"Menü aus HTML-Seite übernehmen"), {100, 0, 23, 22}, true);
    row("ToolButtonCheckSeparator", "QFrame", {}, {123, 0, 8, 22}, true);
    row("ToolButtonCheck", "QToolButton", s(u"Projekt prüfen"), {131, 0, 23, 22}, true);
    // Page "Menü"
    row("TreeView1", "QTreeView", {}, {}, true);
    row("GroupBox1", "QGroupBox", s(u"Menü"), {172, 0, 261, 161}, true);
    row("menuToolBar", "QWidget", {}, {2, 15, 257, 24}, true);
    // The buttons that act on menu items are disabled in a new window; the separators between them
    // stay enabled.
    row("ToolButton2", "QToolButton", s(u"Neuen Menüpunkt"), {0, 0, 23, 22}, false);
    row("ToolButton3", "QToolButton", s(u"Neuen Untermenüpunkt"), {23, 0, 23, 22}, false);
    row("ToolButton4", "QFrame", {}, {46, 0, 8, 22}, true);
    row("ToolButton10", "QToolButton", s(u"Menupunkt ändern"), {54, 0, 23, 22}, false);
    row("ToolButton11", "QFrame", {}, {77, 0, 8, 22}, true);
    row("ToolButton5", "QToolButton", s(u"Menüpunkt löschen (Entf)"), {85, 0, 23, 22}, false);
    row("ToolButton6", "QFrame", {}, {108, 0, 8, 22}, true);
    row("ToolButton7", "QToolButton", s(u"nach oben (Alt+Pfeil oben)"), {116, 0, 23, 22}, false);
    row("ToolButton8", "QToolButton", s(u"nach unten (Alt+Pfeil unten)"), {139, 0, 23, 22}, false);
    row("Label1", "QLabel", s(u"Name"), {5, 45, 0, 0}, true);
    row("menuname", "QLineEdit", {}, {73, 43, 160, 21}, true);
    row("Label2", "QLabel", s(u"Link"), {5, 69, 0, 0}, true);
    row("menulink", "QLineEdit", {}, {73, 68, 160, 21}, true);
    row("Label19", "QLabel", s(u"Targetframe"), {2, 93, 0, 0}, true);
    row("linktarget", "QLineEdit", {}, {73, 92, 160, 21}, true);
    row("Button3", "QPushButton", s(u"Durschsuchen"), {159, 121, 75, 25}, true);
    // Page "Allgemeines"
    row("GroupBox2", "QGroupBox", s(u"Schrift"), {1, 9, 240, 104}, true);
    row("Label3", "QLabel", s(u"Schrift:"), {4, 22, 0, 0}, true);
    row("cbfont", "QComboBox", {}, {88, 20, 145, 21}, true);
    row("Label4", "QLabel", s(u"Alternativ-Schrift:"), {4, 50, 0, 0}, true);
    row("cbfont2", "QComboBox", {}, {88, 48, 145, 21}, true);
    row("Label5", "QLabel", s(u"Schriftgröße:"), {4, 77, 0, 0}, true);
    // The class name carries its namespace because inherits() compares with the name in the
    // meta-object, which includes it.
    row("fontsize", "vintrel::SpinBoxWidget", {}, {88, 75, 45, 22}, true);
    row("Label12", "QLabel", s(u"px"), {135, 77, 0, 0}, true);
    row("fontstandard", "QCheckBox", s(u"Standard"), {165, 76, 65, 17}, true);
    row("GroupBox3", "QGroupBox", s(u"Farben"), {249, 9, 185, 104}, true);
    row("Label6", "QLabel", s(u"Schrift:"), {4, 22, 0, 0}, true);
    row("Panel1", "vintrel::ColorSwatchWidget", {}, {72, 16, 25, 25}, true);
    row("fontColorstandard", "QCheckBox", s(u"Standard"), {108, 20, 69, 17}, true);
    row("Label7", "QLabel", s(u"Hintergrund:"), {4, 50, 0, 0}, true);
    row("Panel2", "vintrel::ColorSwatchWidget", {}, {72, 45, 25, 25}, true);
    row("bgroundstandard", "QCheckBox", s(u"Standard"), {108, 48, 69, 17}, true);
    // The left boxes of the page are stacked. GroupBox2 covers 9 + 104 = 113, this one starts at
    // 114 and ends at 209, and GroupBox4 starts at 210. A change to one height moves the boxes
    // below it.
    row("GroupBox5", "QGroupBox", s(u"Unterpunkte"), {1, 114, 240, 95}, true);
    row("Label13", "QLabel", s(u"Schriftgröße"), {8, 19, 0, 0}, true);
    row("ufontsize", "vintrel::SpinBoxWidget", {}, {88, 17, 45, 22}, true);
    row("Label14", "QLabel", s(u"px"), {135, 19, 0, 0}, true);
    row("upointstandard", "QCheckBox", s(u"Standard"), {165, 18, 65, 17}, true);
    row("Label17", "QLabel", s(u"Randabstand"), {8, 44, 0, 0}, true);
    row("leftmar", "vintrel::SpinBoxWidget", {}, {88, 46, 45, 22}, true);
    row("Label18", "QLabel", s(u"px"), {135, 44, 0, 0}, true);
    row("GroupBox6", "QGroupBox", s(u"Hintergrundbild"), {249, 114, 185, 95}, true);
    row("picfile", "QLineEdit", {}, {4, 23, 173, 21}, true);
    row("Button1", "QPushButton", s(u"Durchsuchen"), {4, 50, 75, 25}, true);
    row("picstandard", "QCheckBox", s(u"Standard"), {108, 56, 69, 17}, true);
    row("GroupBox4", "QGroupBox", s(u"Links"), {1, 210, 433, 135}, true);
    row("Label8", "QLabel", s(u"Link:"), {4, 25, 0, 0}, true);
    row("Panel3", "vintrel::ColorSwatchWidget", {}, {86, 19, 25, 25}, true);
    row("linku", "QCheckBox", s(u"unterstrichen"), {120, 23, 89, 17}, true);
    row("linkstandard", "QCheckBox", s(u"Standard"), {356, 23, 73, 17}, true);
    row("Label9", "QLabel", s(u"besuchter Link:"), {4, 53, 0, 0}, true);
    row("Panel4", "vintrel::ColorSwatchWidget", {}, {86, 47, 25, 25}, true);
    row("vlinku", "QCheckBox", s(u"unterstrichen"), {120, 51, 89, 17}, true);
    row("vlinkstandard", "QCheckBox", s(u"Standard"), {356, 51, 73, 17}, true);
    row("Label10", "QLabel", s(u"aktiver Link:"), {4, 81, 0, 0}, true);
    row("Panel5", "vintrel::ColorSwatchWidget", {}, {86, 75, 25, 25}, true);
    row("alinku", "QCheckBox", s(u"unterstrichen"), {120, 79, 89, 17}, true);
    row("alinkstandard", "QCheckBox", s(u"Standard"), {356, 79, 73, 17}, true);
    row("Label11", "QLabel", s(u"Hover-Link:"), {4, 108, 0, 0}, true);
    row("Panel6", "vintrel::ColorSwatchWidget", {}, {86, 102, 25, 25}, true);
    row("hoveru", "QCheckBox", s(u"unterstrichen"), {120, 106, 89, 17}, true);
    row("hoverstandard", "QCheckBox", s(u"Standard"), {356, 106, 73, 17}, true);
    row("GroupBox8", "QGroupBox", s(u"Titel"), {1, 346, 433, 55}, true);
    row("Label16", "QLabel", s(u"Titel:"), {4, 20, 0, 0}, true);
    row("titlename", "QLineEdit", {}, {88, 18, 257, 21}, true);
    row("titlestandard", "QCheckBox", s(u"Standard"), {356, 18, 70, 17}, true);
    row("GroupBox7", "QGroupBox", s(u"Dateiname"), {1, 401, 433, 56}, true);
    row("Label15", "QLabel", s(u"Dateiname:"), {8, 24, 0, 0}, true);
    row("filename", "QLineEdit", {}, {88, 22, 257, 21}, true);
    row("Button2", "QPushButton", s(u"Durchsuchen"), {350, 20, 75, 25}, true);
    // Page "Quelltext"
    row("quelltextToolBar", "QWidget", {}, {}, true);
    row("ToolButton1", "QToolButton", s(u"Quelltext erstellen"), {0, 0, 23, 22}, true);
    row("ToolButton12", "QFrame", {}, {23, 0, 8, 22}, true);
    row("ToolButton13", "QToolButton", s(u"Speichere Quelltext"), {31, 0, 23, 22}, true);
    row("ToolButtonAccessible", "QToolButton", s(u"Barrierefreie Seite erstellen"), {54, 0, 23, 22}, true);
    row("ToolButtonIntoPages", "QToolButton", s(u"Menü in Seiten einsetzen"), {77, 0, 23, 22}, true);
    row("ToolButtonPreview", "QToolButton", s(u"Vorschau im Browser"), {100, 0, 23, 22}, true);
    // The two editors and the tree have no geometry here, so their rows check class, caption and
    // state only.
    row("sourcecodememo", "vintrel::TextEditor", {}, {}, true);
    // Page "Debug"
    row("Memo1", "vintrel::TextEditor", {}, {}, true);
}

void TestGuiWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    QFETCH(bool, enabled);
    Window w;
    QWidget* widget = w.widget(name);
    QVERIFY(widget);
    // inherits() accepts subclasses, so a row may name a base class such as QWidget. When the
    // check fails, the message shows the real class.
    QVERIFY2(widget->inherits(kind.toLatin1().constData()), widget->metaObject()->className());
    // The captions are compared letter by letter, so a spelling changed in the window has to
    // change in the row as well.
    QCOMPARE(captionOf(widget), caption);
    if (!geometry.isNull()) {
        if (geometry.size().isEmpty())
            QCOMPARE(widget->pos(), geometry.topLeft());
        else
            QCOMPARE(widget->geometry(), geometry);
    }
    QCOMPARE(widget->isEnabled(), enabled);
    // A tool button shows its caption only as a tooltip, so it needs an icon to be recognised.
    // Without a focus policy, a click on it leaves the focus in the field the user is working in.
    if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        QVERIFY(tool->autoRaise());
        QVERIFY(!tool->icon().isNull());
        QCOMPARE(tool->focusPolicy(), Qt::NoFocus);
    }
    // A new window has every check box of the table ticked and every edit field empty, so a
    // control added with another starting state needs an exception here.
    if (auto* check = qobject_cast<QCheckBox*>(widget))
        QVERIFY(check->isChecked());
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        QVERIFY(edit->text().isEmpty());
}

// Goes from the model to the widgets: a control that the form lists but the window never built
// under the same name fails here. A widget without a model control is not noticed.
void TestGuiWindow::everyModelControlHasItsWidget() {
    Window w;
    for (const Control* control : w.window.form().controls())
        QVERIFY2(w.window.findChild<QWidget*>(control->name()), qUtf8Printable(control->name()));
}

// Only the first argument counts, its case does not matter, and the slash is required.
void TestGuiWindow::pagesAndDebugSwitch_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("debugShown");
    QTest::newRow("none") << QStringList{} << false;
    QTest::newRow("/debug") << QStringList{QStringLiteral("/debug")} << true;
    QTest::newRow("/DEBUG") << QStringList{QStringLiteral("/DEBUG")} << true;
    QTest::newRow("second only") << QStringList{QStringLiteral("a"), QStringLiteral("/debug")} << false;
    QTest::newRow("debug") << QStringList{QStringLiteral("debug")} << false;
}

void TestGuiWindow::pagesAndDebugSwitch() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, debugShown);
    Window w(arguments);
    auto* pages = w.widget<QTabWidget>(QStringLiteral("PageControl1"));
    // The Debug page exists in both cases and only its tab is hidden. The page indexes are
    // therefore the same with and without /debug, and other tests can use fixed numbers.
    QCOMPARE(pages->count(), 4);
    const QStringList captions{QStringLiteral("Menü"), QStringLiteral("Allgemeines"), QStringLiteral("Quelltext"),
                               QStringLiteral("Debug")};
    // The object names do not follow the order of the tabs: the second page is TabSheet4 and the
    // last is TabSheet2. Look a page up by its position or its exact name, not by the digit.
    const QStringList names{QStringLiteral("TabSheet1"), QStringLiteral("TabSheet4"), QStringLiteral("TabSheet3"),
                            QStringLiteral("TabSheet2")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages->tabText(i), captions[i]);
        QCOMPARE(pages->widget(i)->objectName(), names[i]);
    }
    // The window opens on the source page, so tests for the other pages switch first.
    QCOMPARE(pages->currentIndex(), 2);
    QVERIFY(pages->isTabVisible(0) && pages->isTabVisible(1) && pages->isTabVisible(2));
    QCOMPARE(pages->isTabVisible(3), debugShown);
}

void TestGuiWindow::captionsFitTheirControls() {
    Window w;
    w.window.show();
    for (auto* box : w.window.findChildren<QCheckBox*>()) {
        // The size hint covers the box, the gap and the caption, so a hint wider than the fixed
        // width means that the caption is cut off.
        QVERIFY2(box->sizeHint().width() <= box->width(),
                 qUtf8Printable(box->objectName() + u' ' + QString::number(box->sizeHint().width())));
    }
    // A push button's caption a few pixels clear of its two-pixel bevel on both sides.
    for (auto* button : w.window.findChildren<QPushButton*>()) {
        // Two pixels of bevel and three of air on each side make 10. A button 75 wide therefore
        // has room for a caption of 65 pixels.
        const int needed = button->fontMetrics().horizontalAdvance(button->text()) + 2 * (2 + 3);
        QVERIFY2(needed <= button->width(), qUtf8Printable(button->objectName() + u' ' + QString::number(needed)));
    }
    // A label ends before the control to its right in the same group box.
    for (auto* label : w.window.findChildren<QLabel*>()) {
        const QRect own = label->geometry();
        for (auto* other : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Labels are not compared with each other, nor a label with itself.
            if (other == label || qobject_cast<QLabel*>(other))
                continue;
            const QRect rect = other->geometry();
            // Takes only controls that start further right and share some pixel rows with the
            // label. Label3 starts at 4 and cbfont at 88 beside it, so the caption may be at most
            // 81 pixels wide: 4 + 81 + 3 = 88.
            if (rect.left() > own.left() && rect.top() < own.bottom() && rect.bottom() > own.top())
                QVERIFY2(own.left() + label->fontMetrics().horizontalAdvance(label->text()) + 3 <= rect.left(),
                         qUtf8Printable(label->objectName() + u'/' + other->objectName()));
        }
    }
}

void TestGuiWindow::focusOrder_data() {
    QTest::addColumn<QStringList>("order");
    // Button3 comes before linktarget although it stands below it on the page, at 121 against 92.
    // The order is therefore set on its own and does not follow from the places.
    QTest::newRow("menu page") << QStringList{u"TreeView1"_s, u"menuname"_s, u"menulink"_s, u"Button3"_s,
                                              u"linktarget"_s};
    // The underline boxes after the Standard boxes, link, active, visited, hover; the swatches take no focus.
    QTest::newRow("settings page") << QStringList{
        u"cbfont"_s,          u"cbfont2"_s,      u"fontsize"_s,      u"fontstandard"_s,  u"fontColorstandard"_s,
        u"bgroundstandard"_s, u"linkstandard"_s, u"vlinkstandard"_s, u"alinkstandard"_s, u"hoverstandard"_s,
        u"linku"_s,           u"alinku"_s,       u"vlinku"_s,        u"hoveru"_s,        u"ufontsize"_s,
        u"upointstandard"_s,  u"leftmar"_s,      u"picfile"_s,       u"Button1"_s,       u"picstandard"_s,
        u"filename"_s,        u"Button2"_s,      u"titlename"_s,     u"titlestandard"_s, u"sitestyle"_s};
}

// Compares neighbours: from each name it walks Qt's focus chain to the next widget that can take
// the focus and expects the following name. Five names give four steps. What comes after the last
// name is not checked.
void TestGuiWindow::focusOrder() {
    QFETCH(QStringList, order);
    Window w;
    for (int i = 0; i + 1 < order.size(); ++i) {
        QWidget* widget = w.widget(order[i]);
        QWidget* next = widget->nextInFocusChain();
        // A combo box's or spin box's own line edit is a part of it.
        while (next->focusPolicy() == Qt::NoFocus || widget->isAncestorOf(next))
            next = next->nextInFocusChain();
        QCOMPARE(next->objectName(), order[i + 1]);
    }
}

void TestGuiWindow::fontListsFilled() {
    Window w;
    auto* first = w.widget<QComboBox>(QStringLiteral("cbfont"));
    auto* second = w.widget<QComboBox>(QStringLiteral("cbfont2"));
    // "Default" is an entry beside the families of the machine, so it must be there whatever fonts
    // are installed.
    QVERIFY(first->findText(QStringLiteral("Default")) >= 0);
    QCOMPARE(first->count(), second->count());
    QVERIFY(first->count() > 1);
    // The lists are filled but nothing is chosen yet.
    QVERIFY(first->currentText().isEmpty());
    QVERIFY(second->currentText().isEmpty());

    // Against this machine's font database: each family once under its own name, no generic alias.
    QStringList shown;
    for (int i = 0; i < first->count(); ++i)
        shown.append(first->itemText(i));
    // removeDuplicates() returns how many entries it took out, so 0 means that no family was
    // listed twice.
    QCOMPARE(shown.removeDuplicates(), 0);
    for (const QString& family : QFontDatabase::families()) {
        // Cuts a foundry off the name: "Nimbus Sans [urw]" becomes "Nimbus Sans".
        const QString own = family.section(QStringLiteral(" ["), 0, 0);
        const bool alias = own == u"Sans Serif" || own == u"Serif" || own == u"Monospace";
        // One comparison for both cases: a real family must be in the list and an alias must not.
        QVERIFY2(shown.contains(own) != alias, qUtf8Printable(family));
    }
    for (const QString& entry : shown)
        QVERIFY2(!entry.endsWith(u']'), qUtf8Printable(entry));
}

void TestGuiWindow::fontFamiliesWithoutFoundryOrAlias_data() {
    QTest::addColumn<QStringList>("database");
    QTest::addColumn<QStringList>("families");
    // Names that differ only in the foundry become one entry, at the place of the first.
    QTest::newRow("foundries") << QStringList{u"C059 [UKWN]"_s, u"C059 [urw]"_s, u"Nimbus Sans [URW ]"_s,
                                              u"Nimbus Sans [urw]"_s}
                               << QStringList{u"C059"_s, u"Nimbus Sans"_s};
    // Aliases are dropped whatever their case, as the lower-case "monospace" shows.
    QTest::newRow("aliases") << QStringList{u"Sans Serif"_s, u"Serif"_s, u"Monospace"_s, u"DejaVu Sans"_s,
                                            u"monospace"_s}
                             << QStringList{u"DejaVu Sans"_s};
    // Brackets are a foundry only at the end and after a name. "A [b] c" goes on after them and
    // "[x]" has nothing before them, so both stay whole.
    QTest::newRow("brackets inside a name")
        << QStringList{u"A [b] c"_s, u"[x]"_s} << QStringList{u"A [b] c"_s, u"[x]"_s};
}

// The list is passed in, so the result does not depend on the fonts of the machine, unlike in
// fontListsFilled().
void TestGuiWindow::fontFamiliesWithoutFoundryOrAlias() {
    QFETCH(QStringList, database);
    QFETCH(QStringList, families);
    QCOMPARE(screenFontFamilies(database), families);
}

void TestGuiWindow::openFontListShowsLongNames() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    const QString longName = QStringLiteral("A Very Long Family Name Of Some Font Foundry");
    // The items are set in the model. The long name is far wider than the combo box with its 145
    // pixels, so a list that only took the width of the box would cut it off.
    w.window.form().font.setItems({QStringLiteral("Default"), longName});
    auto* combo = w.widget<QComboBox>(QStringLiteral("cbfont"));
    const int closed = combo->width();
    combo->showPopup();
    // The list opens in a window of its own, and the view's window() reaches it.
    QWidget* popup = combo->view()->window();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->width() > combo->view()->fontMetrics().horizontalAdvance(longName));
    combo->hidePopup();
    // The wide list must not leave the closed box wider than it was.
    QCOMPARE(combo->width(), closed);
}

void TestGuiWindow::pageChangeFocusesFirstControl_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("focusOnFrom"); // a control that is not the first of its page
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("first");
    QTest::newRow("Menü to Allgemeines") << 0 << "linktarget" << 1 << "cbfont";
    QTest::newRow("Allgemeines to Menü") << 1 << "titlename" << 0 << "TreeView1";
    QTest::newRow("Menü to Quelltext") << 0 << "menulink" << 2 << "sourcecodememo";
    QTest::newRow("Quelltext to Debug") << 2 << "sourcecodememo" << 3 << "Memo1";
}

void TestGuiWindow::pageChangeFocusesFirstControl() {
    QFETCH(int, from);
    QFETCH(QString, focusOnFrom);
    QFETCH(int, to);
    QFETCH(QString, first);
    Window w({QStringLiteral("/debug")});
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // QApplication::focusWidget() is null while no window of the application is active.
    QApplication::setActiveWindow(&w.window);
    auto* pages = w.widget<QTabWidget>(QStringLiteral("PageControl1"));
    // The new page's last focused control is another one than its first.
    pages->setCurrentIndex(to);
    // Gives the target page a remembered focus first: linktarget on page 0, filename on page 1.
    // Without it the test could not tell a focus set to the first control from one restored to the
    // last. The other two pages have only their editor to focus here, so it is used itself.
    QWidget* last = w.widget(to == 0 ? QStringLiteral("linktarget") : to == 1 ? QStringLiteral("filename") : first);
    last->setFocus();
    pages->setCurrentIndex(from);
    w.widget(focusOnFrom)->setFocus();
    // Makes sure that the focus really starts on the other page, or the last comparison could pass
    // without a change.
    QCOMPARE(QApplication::focusWidget()->objectName(), focusOnFrom);
    pages->setCurrentIndex(to);
    QCOMPARE(QApplication::focusWidget()->objectName(), first);
}

// The semicolon separates the fields of a record, as in "A;a.htm;;no", so the three fields that go
// into a record refuse it. The title is the row that shows the limit of the rule.
void TestGuiWindow::menuFieldsRefuseFieldSeparator_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("refuses");
    QTest::newRow("menuname") << "menuname" << true;
    QTest::newRow("menulink") << "menulink" << true;
    QTest::newRow("linktarget") << "linktarget" << true;
    QTest::newRow("titlename takes it") << "titlename" << false;
}

void TestGuiWindow::menuFieldsRefuseFieldSeparator() {
    QFETCH(QString, field);
    QFETCH(bool, refuses);
    Window w;
    auto* edit = w.widget<QLineEdit>(field);
    // Two refusals are provoked: the typed semicolon is dropped alone and leaves "Tipps", while
    // the paste is turned down as a whole, so " & Tricks" does not arrive either. That makes two
    // beeps, one for each attempt.
    typeText(edit, QStringLiteral("Tipps;"));
    QApplication::clipboard()->setText(QStringLiteral(" & Tricks;x"));
    edit->paste();
    const QString typed = refuses ? QStringLiteral("Tipps") : QStringLiteral("Tipps; & Tricks;x");
    QCOMPARE(edit->text(), typed);
    QCOMPARE(w.dialogs.beeps, refuses ? 2 : 0);

    // A name read from a file keeps its own separator, and the rest of it stays editable.
    EditField* model = nullptr;
    for (EditField* f :
         {&w.window.form().itemName, &w.window.form().itemLink, &w.window.form().itemTarget, &w.window.form().title})
        if (f->name() == field)
            model = f;
    // Text set by code is not filtered. The rule therefore has to look at what is newly typed: a
    // check of the whole text would refuse the harmless "n" because of the semicolon already
    // there.
    model->setText(QStringLiteral("Start;seite"));
    QCOMPARE(edit->text(), QStringLiteral("Start;seite"));
    edit->end(false);
    typeText(edit, QStringLiteral("n"));
    QCOMPARE(model->text(), QStringLiteral("Start;seiten"));
    edit->home(false);
    typeText(edit, QStringLiteral(";"));
    QCOMPARE(model->text(), refuses ? QStringLiteral("Start;seiten") : QStringLiteral(";Start;seiten"));
}

// Looks at painted pixels as well as at the selection model, since a row can be selected and still
// not be drawn in the highlight colour.
void TestGuiWindow::treeKeepsItsHighlight() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QApplication::setActiveWindow(&w.window);
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    MainForm& form = w.window.form();
    setMenu(form.project(), u"Home,News");
    auto* view = w.widget<QTreeView>(QStringLiteral("TreeView1"));
    const QModelIndex home = view->model()->index(0, 0);
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    const auto shownHighlighted = [&] {
        const QRect row = view->visualRect(home);
        // Takes the picture at the moment of the call, so the same lambda can check before and
        // after the clicks.
        const QImage image = view->viewport()->grab().toImage();
        // The style shades its highlight a little.
        const QColor shown = image.pixelColor(row.right() - 2, row.center().y());
        // Adds up the differences of the three channels. Three steps off in each gives 9 and
        // passes; four steps in each gives 12 and fails.
        return std::abs(shown.red() - highlight.red()) + std::abs(shown.green() - highlight.green()) +
                   std::abs(shown.blue() - highlight.blue()) <
               12;
    };
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(home).center());
    QVERIFY(shownHighlighted());

    // A click where no item is, a Ctrl+click on the item, and the focus in another control all keep it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 5));
    // In Qt a Ctrl+click on a selected item normally takes the selection away, so this is the
    // harder of the two clicks.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->visualRect(home).center());
    w.widget(QStringLiteral("menuname"))->setFocus();
    QVERIFY(!view->hasFocus());
    QVERIFY(view->selectionModel()->isSelected(home));
    QVERIFY(shownHighlighted());
    // The model has to agree with the view: its selected node is still the first one, "Home".
    QCOMPARE(form.menuTreeView.selected(), form.menuTree().nodeAt(0));
}

// The project is unchanged, so the click closes the window at once and no dialog appears.
void TestGuiWindow::quitButtonClosesTheWindow() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QTest::mouseClick(w.widget(QStringLiteral("ToolButton9")), Qt::LeftButton);
    QVERIFY(!w.window.isVisible());
    QVERIFY(w.dialogs.shown.empty());
}

void TestGuiWindow::errorInHandlerReachesErrorBox() {
    Window w;
    MainForm& form = w.window.form();
    // The button gets a handler that throws inside dispatch(). The error has to end there as a
    // message box, because an exception must not travel through Qt's event handling.
    form.createSourceButton.onClick = [&form] { form.dispatch([] { throw Error(messages::invalidIndex()); }); };
    QTest::mouseClick(w.widget(QStringLiteral("ToolButton1")), Qt::LeftButton);
    // Exactly one box, with the program's name as its caption and the text of the error unchanged.
    QCOMPARE(w.dialogs.shown.size(), std::size_t(1));
    QCOMPARE(w.dialogs.shown[0].kind, QStringLiteral("error"));
    QCOMPARE(w.dialogs.shown[0].caption, QStringLiteral("Vintrel"));
    QCOMPARE(w.dialogs.shown[0].text, QStringLiteral("Ungültiger Index."));
}

void TestGuiWindow::memoShowsRecordListAndTakesHandEdits() {
    // The binding, over a list that code changes in every way a list changes.
    LineList records;
    TextArea area(QStringLiteral("Memo1"), records);
    TextEditor widget(TextEditor::Kind::RecordList, QApplication::font(), nullptr);
    auto* memo = &widget;
    // The binding is declared last and so destroyed first, while the list, the area and the widget
    // it connects still exist.
    TextAreaBinding binding(memo, area);
    records.append(QStringLiteral("A;a.htm;;no"));
    records.append(QStringLiteral("C;c.htm;;no"));
    records.insert(1, QStringLiteral("B;b.htm;;no"));
    records.replace(0, QStringLiteral("A;x.htm;;no"));
    // The list at this point is A, B, C, with A's link already changed to x.htm; moving index 2 to
    // 0 gives C, A, B.
    records.move(2, 0);
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("C;c.htm;;no\nA;x.htm;;no\nB;b.htm;;no\n"));
    // Takes the first two lines, C and A, and leaves B.
    records.removeRange(0, 2);
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("B;b.htm;;no\n"));

    // Hand edits become the record list, a no-break space kept as it is.
    memo->setFocus();
    // The text ends with a line break, so the end of the document is an empty line and the typing
    // starts a new record instead of lengthening B.
    memo->SendScintilla(TextEditor::SCI_DOCUMENTEND);
    typeText(memo, QStringLiteral("D;d\u00A0e.htm;;no"));
    QCOMPARE(records.lines(), (QStringList{QStringLiteral("B;b.htm;;no"), QStringLiteral("D;d\u00A0e.htm;;no")}));
    // ...and code changes after a hand edit still reach the widget.
    records.append(QStringLiteral("E;e.htm;;no"));
    // The typed line had no line break after it, and the appended record still has to start on a
    // line of its own.
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("B;b.htm;;no\nD;d\u00A0e.htm;;no\nE;e.htm;;no\n"));
}

// The window opens on another page, so both changes to the project happen while the memo is
// hidden. What counts is the text once its page is shown: A is gone and nothing of the state in
// between remains.
void TestGuiWindow::hiddenMemoCatchesUpWhenShown() {
    Window w({QStringLiteral("/debug")});
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    MainForm& form = w.window.form();
    // A reference to the project's own list, so the comparison at the end sees the latest state.
    const LineList& records = form.records();
    auto* memo = w.widget<TextEditor>(QStringLiteral("Memo1"));
    setMenu(form.project(), u"A;a.htm;;no,B;b.htm;;no,C;c.htm;;no");
    form.project().removeItem(form.menuTree().nodeAt(0));
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(3);
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("B;b.htm;;no\nC;c.htm;;no\n"));
    // Shown, it follows every change at once, and the user can undo typing after a new text.
    setMenu(form.project(), u"X;x.htm;;no");
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("X;x.htm;;no\n"));
    memo->SendScintilla(TextEditor::SCI_DOCUMENTEND);
    typeText(memo, QStringLiteral("Y"));
    // The undo may take back only the typed "Y". If setting the new text were a step in the same
    // history, a further step could bring back the old menu.
    memo->undo();
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("X;x.htm;;no\n"));
    // The record list has to follow the undo as well, not only the editor.
    QCOMPARE(records.lines(), QStringList{QStringLiteral("X;x.htm;;no")});
}

void TestGuiWindow::editFieldRefusesWhatFilesCannotStore() {
    Window w;
    auto* edit = w.widget<QLineEdit>(QStringLiteral("menuname"));
    // The euro sign is outside Latin-1 and is still accepted; the character typed after it is not.
    // The refusal leaves the text typed before untouched, in the widget and in the model.
    typeText(edit, QStringLiteral("Für\u20AC"));
    typeText(edit, QStringLiteral("\u4E2D"));
    QCOMPARE(edit->text(), QStringLiteral("Für\u20AC"));
    QCOMPARE(w.window.form().itemName.text(), QStringLiteral("Für\u20AC"));

    // Code sets the model: the widget follows without firing back.
    w.window.form().itemName.setText(QStringLiteral("Home"));
    QCOMPARE(edit->text(), QStringLiteral("Home"));
}

void TestGuiWindow::textAreaRefusesWhatFilesCannotStore() {
    Window w;
    auto* memo = w.widget<TextEditor>(QStringLiteral("sourcecodememo"));
    typeText(memo, QStringLiteral("ä€"));
    typeText(memo, QStringLiteral("\u4E2D"));
    // The first typing is accepted without a sound, so this beep belongs to the refused character.
    QCOMPARE(w.dialogs.beeps, 1);
    QApplication::clipboard()->setText(QStringLiteral("ok \u4E2D"));
    // A paste with one character that cannot be stored is refused as a whole: "ok " does not
    // arrive either.
    memo->paste();
    QCOMPARE(w.dialogs.beeps, 2);
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("ä€"));
    QApplication::clipboard()->setText(QStringLiteral(" Größe"));
    memo->paste();
    // A refusal does not block the editor; the next paste goes in at the caret, after the text
    // that was kept.
    QCOMPARE(TextAreaBinding::plainText(memo), QStringLiteral("ä€ Größe"));
    QCOMPARE(w.window.form().sourceText.text(), QStringLiteral("ä€ Größe"));
}

void TestGuiWindow::spinBoxWidgetKeysArrowsAndFocus() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    SpinBox& model = w.window.form().fontSize;
    auto* spin = w.widget<QAbstractSpinBox>(QStringLiteral("fontsize"));
    spin->setFocus();
    // The focus may arrive only after events have run, so the test waits for it before sending
    // keys.
    QTRY_VERIFY(spin->hasFocus());
    spin->selectAll();
    // The "x" is refused with a beep and the digits around it go in, which leaves 150. That is
    // above the upper limit: while typing, the number is not held to the range.
    QTest::keyClicks(spin, QStringLiteral("1x50"));
    QCOMPARE(model.text(), QStringLiteral("150"));
    QCOMPARE(w.dialogs.beeps, 1);
    // Return changes nothing here and beeps, the second beep of the test.
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(model.text(), QStringLiteral("150"));
    QCOMPARE(w.dialogs.beeps, 2);
    QTest::keyClick(spin, Qt::Key_Up);
    // A step is held to the range: up from 150 gives the upper limit 100, not 151.
    QCOMPARE(model.text(), QStringLiteral("100"));
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("-5"));
    // A minus sign and a value below the range are accepted too for as long as the field has the
    // focus.
    QCOMPARE(model.value(), -5);
    // Leaving the page takes the focus away, which clamps.
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    QTRY_COMPARE(model.text(), QStringLiteral("0"));
}

// The tester listens to the model's signals and checks its consistency as the tree changes, so
// most of this test needs no comparison of its own. It is attached while the tree is empty and
// sees the first insertion as well.
void TestGuiWindow::treeModelPassesModelTester() {
    MenuTree tree;
    TreeView view(QStringLiteral("TreeView1"), tree, tree.announcements());
    MenuTreeModel model(view, tree.announcements());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    MenuNode* a = tree.addChild(nullptr, QStringLiteral("A"));
    MenuNode* a1 = tree.addChild(a, QStringLiteral("A1"));
    tree.addChild(a, QStringLiteral("A2"));
    MenuNode* b = tree.addSibling(a, QStringLiteral("B"));
    MenuNode* c = tree.addSibling(b, QStringLiteral("C"));
    MenuNode* c1 = tree.addChild(c, QStringLiteral("C1"));
    // Three top-level items, A, B and C; A has A1 and A2, and C has C1.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowCount(model.indexOf(a)), 2);
    QCOMPARE(model.data(model.index(1, 0, model.indexOf(a))).toString(), QStringLiteral("A2"));

    // Moves between levels are hard for an item model because both parents change. After this line
    // A holds B, A1 and A2, and after the next one C1 stands before A at the top.
    tree.moveBefore(b, a1); // a top-level item becomes a sub-item
    tree.moveBefore(c1, a); // a sub-item becomes a top-level item
    tree.moveToEnd(a);
    tree.moveBefore(c, c1);
    tree.setText(a1, QStringLiteral("A1 neu"));
    // The selected node is inside the branch that is removed next, so the selection has to cope
    // with losing its node along with the parent.
    view.select(a1);
    tree.remove(a);
    // An addition between beginBulk() and endBulk() has to leave the model consistent as well.
    tree.beginBulk();
    tree.addChild(nullptr, QStringLiteral("X"));
    tree.endBulk();
    tree.clear();
    QCOMPARE(model.rowCount(), 0);
}

void TestGuiWindow::treeViewFollowsSelectionAndClicks() {
    Window w;
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    w.widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
    MainForm& form = w.window.form();
    int clicks = 0;
    // Counts the calls of the handler, which tells a click from a mere change of selection.
    form.menuTreeView.onClick = [&] { ++clicks; };
    setMenu(form.project(), u"A,B");
    MenuNode* a = form.menuTree().nodeAt(0);
    MenuNode* b = form.menuTree().nodeAt(1);
    auto* view = w.widget<QTreeView>(QStringLiteral("TreeView1"));
    QCOMPARE(view->indentation(), 19);
    QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);

    const QRect second = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(form.menuTreeView.selected(), b);
    QCOMPARE(clicks, 1);

    // The keyboard selects without a handler.
    view->setFocus();
    // The mouse click left the selection on B, so Up moves it to A.
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(form.menuTreeView.selected(), a);
    QCOMPARE(clicks, 1);

    // A click where no item is still is a click; the selection stays.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 5));
    QCOMPARE(clicks, 2);
    QCOMPARE(form.menuTreeView.selected(), a);

    // Selection set by the model shows in the view.
    form.menuTreeView.select(b);
    // Reads the name through the view's current index, so the view itself has to have followed the
    // model.
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("B"));
}

// A run that finds nothing wrong proves little without a sanitizer: the checks here only confirm
// that each step happened, while errors of lifetime show up in the destruction at the end of a
// round.
void TestGuiWindow::windowsComeAndGoCleanly() {
    // Each window is used the way a session uses it, then closed and destroyed; the sanitizer run sees any
    // object that is touched after it is gone.
    for (int round = 0; round < 3; ++round) {
        // On the heap so that the destruction happens at reset(), inside the round, and not at the
        // end of a scope.
        auto w = std::make_unique<Window>(QStringList{QStringLiteral("/debug")});
        w->window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w->window));
        MainForm& form = w->window.form();
        // The parentheses hold the sub-items, so A gets one child, A1, and the tree with its view
        // has two levels to take down.
        setMenu(form.project(), u"A;a.htm;;0(A1;a1.htm;;1)");
        form.menuTreeView.select(form.menuTree().nodeAt(0));
        w->widget<QTabWidget>(QStringLiteral("PageControl1"))->setCurrentIndex(0);
        auto* view = w->widget<QTreeView>(QStringLiteral("TreeView1"));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
        // The click has to reach the form and load the item into the fields, which ties tree,
        // fields and project together before the window goes.
        QCOMPARE(form.itemName.text(), QStringLiteral("A"));
        form.createSourceButton.click();
        QVERIFY(form.sourceText.lines().count() > 0);
        // The second round leaves through the form's exit button and the other two through
        // close(), so both ways out are followed by destruction.
        if (round == 1)
            form.exitButton.click();
        else
            w->window.close();
        QVERIFY(!w->window.isVisible());
        // From here on form and view refer to destroyed objects; nothing in the round may use them
        // after this line.
        w.reset();
    }
}

// Supplies main() with a QApplication, which has to exist before the first widget is made. The moc
// file included after it is needed because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestGuiWindow)
#include "tst_gui_window.moc"
