// SPDX-License-Identifier: GPL-3.0-or-later
// No single key or click loses work: New and Load ask over unsaved changes, no file is replaced unasked, undo stops
// at a load, and the item fields show the item that "Menupunkt ändern" changes. Through the real widgets, with the
// dialogs scripted.
#include "gui/mainwindow.h"
#include "projectoutline.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

using namespace vintrel;
using namespace Qt::StringLiterals;

namespace {

// The window opened on a project of its own, beside another project's files.
struct Session {
    QTemporaryDir dir;
    QString own;
    QString other;
    std::unique_ptr<WindowFixture> w;

    Session() {
        own = dir.filePath(u"eigen.vtf"_s);
        other = dir.filePath(u"anders.vtf"_s);
        writeProject(own, u"A;a.htm;;0,B;b.htm;;0,C;c.htm;;0"_s);
        writeProject(other, u"P;p.htm;;0(P1;p1.htm;;0)"_s);
        w = std::make_unique<WindowFixture>(QStringList{own});
        w->window.show();
        if (QTest::qWaitForWindowExposed(&w->window))
            w->window.activateWindow();
    }

    static void writeProject(const QString& file, QStringView outline) {
        Project project;
        setMenu(project, outline);
        project.save(file);
    }

    MainForm& form() { return w->window.form(); }
    ScriptedDialogs& dialogs() { return w->dialogs; }
    QString menu() { return outlineOf(form().menuTree()); }
    // The three files of a project, as one text.
    static QByteArray files(const QString& outline) {
        QByteArray bytes;
        for (const QString& file : {outline, outline.chopped(1) + u'r', outline.chopped(1) + u's'})
            bytes += fileBytes(file) + "\n--\n";
        return bytes;
    }
    QStringList questions() const {
        QStringList texts;
        for (const auto& box : w->dialogs.shown)
            if (box.kind == u"question")
                texts.append(box.text);
        return texts;
    }
    // The page that holds the widget comes to the front, as the user would bring it.
    template <class T> T* shown(const QString& name) {
        T* widget = w->widget<T>(name);
        auto* pages = w->widget<QTabWidget>(u"PageControl1"_s);
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->widget(i)->isAncestorOf(widget))
                pages->setCurrentIndex(i);
        }
        return widget;
    }
    // A change through a widget: the link's underline toggled.
    void change() { QTest::mouseClick(shown<QCheckBox>(u"linku"_s), Qt::LeftButton); }
    void key(int key) { QTest::keyClick(&w->window, Qt::Key(key), Qt::ControlModifier); }
    void click(const QString& button) { QTest::mouseClick(shown<QToolButton>(button), Qt::LeftButton); }
};

const QString kSaveQuestion =
    u"Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden? [Speichern|Verwerfen|Abbrechen]"_s;

QString replaceQuestion(const QString& path) {
    return path + u" existiert bereits. Soll sie ersetzt werden? [Ersetzen|Abbrechen]"_s;
}

} // namespace

class TestGuiNothingLost final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newAndLoadAsk_data();
    void newAndLoadAsk();
    void saveAtTheQuestionThatDoesNotHappenKeepsTheProject_data();
    void saveAtTheQuestionThatDoesNotHappenKeepsTheProject();
    void projectSavedOverExistingFiles_data();
    void projectSavedOverExistingFiles();
    void pageSavedOverAnExistingPage_data();
    void pageSavedOverAnExistingPage();
    void failedLoadLeavesNoNameToSaveUnder_data();
    void failedLoadLeavesNoNameToSaveUnder();
    void undoStopsAtLoadAndNew_data();
    void undoStopsAtLoadAndNew();
    void fieldsFollowTheSelection_data();
    void fieldsFollowTheSelection();
    void ctrlQIsTheWindowsOwnKey();
};

void TestGuiNothingLost::newAndLoadAsk_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QString>("answer");
    const QStringList triggers{u"Ctrl+N"_s, u"Ctrl+O"_s, u"ToolButton17"_s, u"ToolButton15"_s};
    for (const QString& trigger : triggers) {
        QTest::newRow(qPrintable(u"unchanged, "_s + trigger)) << false << trigger << QString();
        // An empty answer is Escape.
        for (const QString& answer : {u"Speichern"_s, u"Verwerfen"_s, u"Abbrechen"_s, QString()})
            QTest::newRow(qPrintable(trigger + u", "_s + (answer.isEmpty() ? u"Escape"_s : answer)))
                << true << trigger << answer;
    }
}

// The project, the title's modified mark and both projects' files after New or Load, asked or not.
void TestGuiNothingLost::newAndLoadAsk() {
    QFETCH(bool, modified);
    QFETCH(QString, trigger);
    QFETCH(QString, answer);
    Session s;
    if (modified)
        s.change();
    QCOMPARE(s.w->window.isWindowModified(), modified);
    const QString changed = s.form().windowTitle();
    const bool underlined = s.form().linkUnderlined.isChecked();
    const QByteArray ownBefore = Session::files(s.own);
    const QByteArray otherBefore = Session::files(s.other);
    const bool load = trigger == u"Ctrl+O" || trigger == u"ToolButton15";
    if (load)
        s.dialogs().fileAnswers.push_back(s.other);
    if (!answer.isEmpty())
        s.dialogs().questionAnswers.append(answer);

    if (trigger.startsWith(u"Ctrl+"))
        s.key(load ? Qt::Key_O : Qt::Key_N);
    else
        s.click(trigger);

    QCOMPARE(s.questions(), modified ? QStringList{kSaveQuestion} : QStringList());
    const bool goesOn = !modified || answer == u"Speichern" || answer == u"Verwerfen";
    // Saved under the project's own name, without a dialog; the open dialog only once the question let it.
    QCOMPARE(s.dialogs().fileDialogsRun, goesOn && load ? QStringList{u"mainopenDialog"_s} : QStringList());
    QCOMPARE(Session::files(s.other), otherBefore);
    if (answer == u"Speichern") {
        QVERIFY(Session::files(s.own) != ownBefore);
        Project saved;
        saved.load(s.own);
        QCOMPARE(saved.settings().linkUnderlined, underlined);
    } else {
        QCOMPARE(Session::files(s.own), ownBefore);
    }
    if (!goesOn) {
        QCOMPARE(s.menu(), u"A,B,C"_s);
        QCOMPARE(s.form().linkUnderlined.isChecked(), underlined);
        QVERIFY(s.w->window.isWindowModified());
        QCOMPARE(s.w->window.windowTitle(), changed);
        return;
    }
    QCOMPARE(s.menu(), load ? u"P(P1)"_s : QString());
    QVERIFY(!s.w->window.isWindowModified());
    QCOMPARE(s.w->window.windowTitle(), load ? u"anders.vtf[*] \u2013 Vintrel"_s : u"Vintrel[*]"_s);
    // Closing then asks nothing: nothing is unsaved.
    s.w->window.close();
    QVERIFY(!s.w->window.isVisible());
    QCOMPARE(s.questions().size(), modified ? 1 : 0);
    QCOMPARE(s.w->shown().filter(u"error"_s), QStringList());
}

void TestGuiNothingLost::saveAtTheQuestionThatDoesNotHappenKeepsTheProject_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("save dialog cancelled") << u"cancel"_s;
    QTest::newRow("existing file kept") << u"keep"_s;
    QTest::newRow("write fails") << u"fail"_s;
}

// "Speichern" for a project without a name goes through the save dialog; when no save comes of it, New does not
// happen either.
void TestGuiNothingLost::saveAtTheQuestionThatDoesNotHappenKeepsTheProject() {
    QFETCH(QString, how);
    Session s;
    s.key(Qt::Key_N);
    s.form().itemName.setText(u"N"_s);
    s.form().itemLink.setText(u"n.htm"_s);
    s.click(u"ToolButton2"_s);
    QCOMPARE(s.menu(), u"N"_s);
    const QString blocked = s.dir.filePath(u"blockiert.vtf"_s);
    // A folder where the record list should go cannot be replaced, whoever runs the test.
    QVERIFY(QDir().mkpath(blocked.chopped(1) + u"r/drin"_s));
    if (how == u"cancel")
        s.dialogs().fileAnswers.push_back(std::nullopt);
    else
        s.dialogs().fileAnswers.push_back(how == u"keep" ? s.other : blocked);
    s.dialogs().questionAnswers.append(u"Speichern"_s);
    if (how == u"fail")
        s.dialogs().questionAnswers.append(u"Ersetzen"_s);
    const QByteArray otherBefore = Session::files(s.other);
    s.key(Qt::Key_N);
    QCOMPARE(s.menu(), u"N"_s);
    QVERIFY(s.w->window.isWindowModified());
    QCOMPARE(Session::files(s.other), otherBefore);
    QCOMPARE(s.w->shown().filter(u"error"_s).size(), how == u"fail" ? 1 : 0);
}

void TestGuiNothingLost::projectSavedOverExistingFiles_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("dialog, another project, Ersetzen")
        << u"ToolButton16"_s << u"anders"_s << u"Ersetzen"_s << true << true;
    QTest::newRow("dialog, another project, Abbrechen")
        << u"ToolButton16"_s << u"anders"_s << u"Abbrechen"_s << true << false;
    QTest::newRow("dialog, another project, Escape") << u"ToolButton16"_s << u"anders"_s << QString() << true << false;
    QTest::newRow("dialog, only its settings file exists")
        << u"ToolButton16"_s << u"einzeln"_s << QString() << true << false;
    QTest::newRow("dialog, a new name") << u"ToolButton16"_s << u"neu"_s << QString() << false << true;
    QTest::newRow("dialog, its own name") << u"ToolButton16"_s << u"eigen"_s << QString() << false << true;
    QTest::newRow("Ctrl+S, its own name") << u"Ctrl+S"_s << QString() << QString() << false << true;
    QTest::newRow("Ctrl+S without a name, another project")
        << u"Ctrl+S new"_s << u"anders"_s << u"Abbrechen"_s << true << false;
    QTest::newRow("Ctrl+S without a name, Ersetzen") << u"Ctrl+S new"_s << u"anders"_s << u"Ersetzen"_s << true << true;
}

void TestGuiNothingLost::projectSavedOverExistingFiles() {
    QFETCH(QString, how);
    QFETCH(QString, chosen);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    Session s;
    QVERIFY(putFile(s.dir.filePath(u"einzeln.vts"_s), "[Main]\r\ntitlename=fremd\r\n"));
    if (how == u"Ctrl+S new") {
        s.key(Qt::Key_N);
        s.form().itemName.setText(u"N"_s);
        s.form().itemLink.setText(u"n.htm"_s);
        s.click(u"ToolButton2"_s);
    } else {
        s.change();
    }
    const QString target = chosen.isEmpty() ? s.own : s.dir.filePath(chosen + u".vtf"_s);
    const QByteArray before = Session::files(target);
    if (!chosen.isEmpty())
        s.dialogs().fileAnswers.push_back(target);
    if (!answer.isEmpty())
        s.dialogs().questionAnswers.append(answer);
    if (how.startsWith(u"Ctrl+S"))
        s.key(Qt::Key_S);
    else
        s.click(how);

    const QString existing = chosen == u"einzeln" ? target.chopped(1) + u's' : target;
    QCOMPARE(s.questions(), asked ? QStringList{replaceQuestion(existing)} : QStringList());
    QCOMPARE(s.dialogs().fileDialogsRun.size(), chosen.isEmpty() ? 0 : 1);
    QCOMPARE(Session::files(target) != before, written);
    QCOMPARE(s.w->window.isWindowModified(), !written);
    if (written)
        QCOMPARE(s.w->window.windowTitle(), QFileInfo(target).fileName() + u"[*] \u2013 Vintrel"_s);
    QCOMPARE(s.w->shown().filter(u"error"_s), QStringList());
}

void TestGuiNothingLost::pageSavedOverAnExistingPage_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("a page by hand, Ersetzen") << u"foreign"_s << u"Ersetzen"_s << true << true;
    QTest::newRow("a page by hand, Abbrechen") << u"foreign"_s << u"Abbrechen"_s << true << false;
    QTest::newRow("a page by hand, Escape") << u"foreign"_s << QString() << true << false;
    QTest::newRow("no page yet") << u"new"_s << QString() << false << true;
    QTest::newRow("the page it wrote last") << u"own"_s << QString() << false << true;
    QTest::newRow("its page changed by hand since") << u"own changed"_s << u"Abbrechen"_s << true << false;
    QTest::newRow("its page, then another project loaded") << u"own reloaded"_s << u"Abbrechen"_s << true << false;
    QTest::newRow("chosen in its dialog, Ersetzen") << u"dialog"_s << u"Ersetzen"_s << true << true;
    QTest::newRow("chosen in its dialog, Abbrechen") << u"dialog"_s << u"Abbrechen"_s << true << false;
}

// "Speichere Quelltext" and the output file's dialog ask before a page is replaced that this project did not write
// last; asked once in the dialog, the save asks no second time.
void TestGuiNothingLost::pageSavedOverAnExistingPage() {
    QFETCH(QString, how);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    Session s;
    const QString page = s.dir.filePath(u"index.htm"_s);
    const QByteArray handMade = "<html><body>von Hand</body></html>\r\n";
    auto* outputFile = s.w->widget<QLineEdit>(u"filename"_s);
    if (how != u"new")
        QVERIFY(putFile(page, handMade));
    if (how.startsWith(u"own")) {
        s.form().outputFile.setText(page);
        s.dialogs().questionAnswers.append(u"Ersetzen"_s);
        s.click(u"ToolButton1"_s);
        s.click(u"ToolButton13"_s);
        QVERIFY(fileBytes(page).startsWith("<html>\r\n<head>"));
        s.w->dialogs.shown.clear();
        if (how == u"own changed")
            QVERIFY(putFile(page, fileBytes(page).replace("<body", "<body class=x")));
        if (how == u"own reloaded") {
            s.dialogs().questionAnswers.append(u"Verwerfen"_s);
            s.dialogs().fileAnswers.push_back(s.own);
            s.key(Qt::Key_O);
            s.form().outputFile.setText(page);
            s.w->dialogs.shown.clear();
        }
    } else if (how == u"dialog") {
        s.form().outputFile.setText(s.dir.filePath(u"vorher.htm"_s));
    } else {
        s.form().outputFile.setText(page);
    }
    // A page other than any written before.
    s.form().title.setText(u"Titel "_s + how);
    s.click(u"ToolButton1"_s);
    const QByteArray before = fileBytes(page);
    if (!answer.isEmpty())
        s.dialogs().questionAnswers.append(answer);
    if (how == u"dialog") {
        s.dialogs().fileAnswers.push_back(page);
        QTest::mouseClick(s.shown<QWidget>(u"Button2"_s), Qt::LeftButton);
        // Kept: the field stays as it was, and the page is not saved there.
        QCOMPARE(outputFile->text(), written ? page : s.dir.filePath(u"vorher.htm"_s));
        if (!written)
            return;
    }
    s.click(u"ToolButton13"_s);
    QCOMPARE(s.questions(), asked ? QStringList{replaceQuestion(page)} : QStringList());
    QCOMPARE(fileBytes(page) != before, written);
    if (written)
        QCOMPARE(fileBytes(page), s.form().sourceBytes());
    QCOMPARE(s.w->shown().filter(u"error"_s), QStringList());
}

void TestGuiNothingLost::failedLoadLeavesNoNameToSaveUnder_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("partly");
    QTest::newRow("outline missing: nothing read") << u".vtf"_s << false;
    QTest::newRow("record list missing: the outline read") << u".vtr"_s << true;
}

// A load that ends in an error: what it read before stays, but under no name, so that Ctrl+S does not write the
// mix over either project's files unasked; a load that read nothing leaves the project and its name as they were.
void TestGuiNothingLost::failedLoadLeavesNoNameToSaveUnder() {
    QFETCH(QString, missing);
    QFETCH(bool, partly);
    Session s;
    const QString broken = s.dir.filePath(u"kaputt.vtf"_s);
    Session::writeProject(broken, u"K;k.htm;;0"_s);
    QVERIFY(QFile::remove(broken.chopped(4) + missing));
    s.dialogs().fileAnswers.push_back(broken);
    s.key(Qt::Key_O);
    QCOMPARE(s.w->shown().filter(u"error"_s).size(), 1);
    QCOMPARE(s.menu(), partly ? u"K"_s : u"A,B,C"_s);
    QCOMPARE(s.w->window.windowTitle(), partly ? u"Vintrel[*]"_s : u"eigen.vtf[*] – Vintrel"_s);
    QCOMPARE(s.w->window.isWindowModified(), partly);
    const QByteArray own = Session::files(s.own);
    const QByteArray read = Session::files(broken);
    s.key(Qt::Key_S);
    const QStringList dialogs =
        partly ? QStringList{u"mainopenDialog"_s, u"mainSaveDialog"_s} : QStringList{u"mainopenDialog"_s};
    QCOMPARE(s.dialogs().fileDialogsRun, dialogs);
    QCOMPARE(Session::files(s.own), own);
    QCOMPARE(Session::files(broken), read);
    // What was there before comes back with undo.
    if (partly) {
        QTest::keyClick(s.shown<QTreeView>(u"TreeView1"_s), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(s.menu(), u"A,B,C"_s);
    }
}

void TestGuiNothingLost::undoStopsAtLoadAndNew_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("Datei laden") << true;
    QTest::newRow("Neu") << false;
}

// Load (or New), two changes, three undos: the loaded (or new) project stays, and so does its name in the title.
void TestGuiNothingLost::undoStopsAtLoadAndNew() {
    QFETCH(bool, load);
    Session s;
    s.change();
    s.dialogs().questionAnswers.append(u"Verwerfen"_s);
    if (load)
        s.dialogs().fileAnswers.push_back(s.other);
    s.key(load ? Qt::Key_O : Qt::Key_N);
    const QString menu = s.menu();
    QCOMPARE(menu, load ? u"P(P1)"_s : QString());
    const bool underlined = s.form().linkUnderlined.isChecked();
    const QString title = s.w->window.windowTitle();
    s.change();
    s.form().itemName.setText(u"Z"_s);
    s.form().itemLink.setText(u"z.htm"_s);
    s.click(u"ToolButton2"_s);
    auto* tree = s.w->widget<QTreeView>(u"TreeView1"_s);
    s.w->widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(0);
    tree->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(s.menu(), menu);
    QCOMPARE(s.form().linkUnderlined.isChecked(), underlined);
    QCOMPARE(s.w->window.windowTitle(), title);
    QVERIFY(!s.w->window.isWindowModified());
    // Ctrl+S and Enter now write the loaded project as it was read.
    if (load) {
        const QByteArray before = Session::files(s.other);
        s.key(Qt::Key_S);
        QCOMPARE(Session::files(s.other), before);
    }
}

void TestGuiNothingLost::fieldsFollowTheSelection_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("after");
    QTest::newRow("arrow key") << u"key"_s << u"A,X,C"_s;
    QTest::newRow("right click") << u"right click"_s << u"A,B,X"_s;
    QTest::newRow("import") << u"import"_s << u"X,Q"_s;
}

// The selection moved by the keys, a right click or an import: the fields show the item, and "Menupunkt ändern"
// changes that item only.
void TestGuiNothingLost::fieldsFollowTheSelection() {
    QFETCH(QString, how);
    QFETCH(QString, after);
    Session s;
    s.w->widget<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(0);
    auto* tree = s.w->widget<QTreeView>(u"TreeView1"_s);
    auto* name = s.w->widget<QLineEdit>(u"menuname"_s);
    auto* link = s.w->widget<QLineEdit>(u"menulink"_s);
    const auto rowCenter = [tree](int row) { return tree->visualRect(tree->model()->index(row, 0)).center(); };
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rowCenter(0));
    QCOMPARE(name->text(), u"A"_s);
    QString shown;
    if (how == u"key") {
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        shown = u"B"_s;
    } else if (how == u"right click") {
        QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, rowCenter(2));
        shown = u"C"_s;
    } else {
        const QString page = s.dir.filePath(u"seite.htm"_s);
        QVERIFY(putFile(page, "<html><body><nav><ul><li><a href=\"p.htm\">P</a></li>"
                              "<li><a href=\"q.htm\">Q</a></li></ul></nav></body></html>"));
        s.dialogs().fileAnswers.push_back(page);
        tree->setFocus();
        s.click(u"ToolButtonImport"_s);
        QCOMPARE(s.menu(), u"P,Q"_s);
        // The tree selects its first row when it takes the focus back.
        tree->setFocus();
        if (!s.form().menuTreeView.selected())
            QTest::keyClick(tree, Qt::Key_Home);
        shown = u"P"_s;
    }
    const MenuNode* selected = s.form().menuTreeView.selected();
    QVERIFY(selected);
    QCOMPARE(selected->text(), shown);
    QCOMPARE(name->text(), shown);
    QCOMPARE(link->text(), shown.toLower() + u".htm"_s);
    QVERIFY(s.form().changeItemButton.isEnabled());
    // The buttons as a click on it sets them.
    const bool up = s.form().moveUpButton.isEnabled();
    const bool down = s.form().moveDownButton.isEnabled();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(tree->currentIndex()).center());
    QCOMPARE(s.form().moveUpButton.isEnabled(), up);
    QCOMPARE(s.form().moveDownButton.isEnabled(), down);

    name->selectAll();
    QTest::keyClicks(name, u"X"_s);
    s.click(u"ToolButton10"_s);
    QCOMPARE(s.menu(), after);
    const int changed = s.form().menuTree().absoluteIndex(selected);
    QVERIFY(s.form().records().at(changed).startsWith(u"X;"_s + shown.toLower() + u".htm;"_s));
    QCOMPARE(s.w->shown().filter(u"error"_s), QStringList());
}

// Under the offscreen platform, whose theme binds no Quit key, Ctrl+Q is the window's own and asks as closing does.
void TestGuiNothingLost::ctrlQIsTheWindowsOwnKey() {
    Session s;
    s.change();
    s.key(Qt::Key_Q);
    QCOMPARE(s.questions(), QStringList{kSaveQuestion});
    QVERIFY(s.w->window.isVisible());
    s.dialogs().questionAnswers.append(u"Verwerfen"_s);
    // Also while a text field has the focus.
    s.shown<QLineEdit>(u"titlename"_s)->setFocus();
    s.key(Qt::Key_Q);
    QVERIFY(!s.w->window.isVisible());
}

QTEST_MAIN(TestGuiNothingLost)
#include "tst_gui_nothinglost.moc"
