// SPDX-License-Identifier: GPL-3.0-or-later
// "Vorschau im Browser" through the window, with a stand-in for the desktop's URL handler.
#include "form/preview.h"
#include "gui/mainwindow.h"
#include "gui/textareabinding.h"
#include "gui/texteditor.h"
#include "projectoutline.h"
#include "testfiles.h"
#include "windowfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;
using namespace vintrel;

namespace {

// Keeps every address it is asked to open; `browser` false: none could be started.
struct RecordingUrlHandler final : UrlHandler {
    QList<QUrl> opened;
    bool browser = true;
    bool openUrl(const QUrl& url) override {
        opened.append(url);
        return browser;
    }
};

// A window whose page goes to site/seite.htm in a folder of its own, with a menu whose links and picture are
// relative.
struct PreviewWindow {
    QTemporaryDir dir;
    RecordingUrlHandler desktop;
    std::unique_ptr<WindowFixture> fixture = std::make_unique<WindowFixture>();

    PreviewWindow() {
        QDir(dir.path()).mkpath(u"site/bilder"_s);
        MainForm& form = fixture->window.form();
        form.preview.setUrlHandler(&desktop);
        setMenu(form.project(), u"Über uns;über.htm;;0(Grüße;gruss/grüße.htm;;0)");
        form.outputFile.setText(siteFile(u"seite.htm"_s));
        form.backgroundPicture.setText(u"bilder/hinter grund.gif"_s);
    }
    QString siteFile(const QString& name) const { return dir.filePath(u"site/"_s + name); }
    MainForm& form() { return fixture->window.form(); }
    void click(const QString& button) { fixture->widget<QToolButton>(button)->click(); }
    TextEditor* memo() { return fixture->widget<TextEditor>(u"sourcecodememo"_s); }
    QStringList siteFiles() const {
        QStringList files;
        for (QDirIterator it(dir.filePath(u"site"_s), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files.append(it.next());
        return files;
    }
};

// The address the preview's <base href> gives, read back from the file.
QUrl baseOf(const QByteArray& page) {
    const qsizetype at = page.indexOf("<base href=\"");
    if (at < 0)
        return {};
    const qsizetype start = at + 12;
    return QUrl::fromEncoded(page.mid(start, page.indexOf('"', start) - start));
}

QByteArray withoutBase(QByteArray page) {
    const qsizetype at = page.indexOf("<base href=\"");
    return at < 0 ? page : page.remove(at, page.indexOf('>', at) + 1 - at);
}

} // namespace

class TestGuiPreview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheTextAreaInItsEncoding_data();
    void showsTheTextAreaInItsEncoding();
    void emptyTextAreaGetsTheClassicPageFirst();
    void previewGoesWithTheWindow();
    void noBrowserSaysSo();
    void baseGoesFirstIntoTheHead_data();
    void baseGoesFirstIntoTheHead();
};

void TestGuiPreview::showsTheTextAreaInItsEncoding_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("inFile");
    QTest::newRow("classic, Windows-1252") << u"ToolButton1"_s << QString()
                                           << QByteArray(">\xDC"
                                                         "ber uns</strong>");
    QTest::newRow("accessible, UTF-8") << u"ToolButtonAccessible"_s << QString()
                                       << QByteArray(">Gr\xC3\xBC\xC3\x9F"
                                                     "e</a>");
    QTest::newRow("hand edit kept") << u"ToolButton1"_s << u"<!-- \u00E4\u20AC -->\n"_s
                                    << QByteArray("<!-- \xE4\x80 -->\r\n<html>");
}

// The file holds the text area's bytes in the encoding its page is saved in, with only the <base> added; the
// address opened is that file's; relative links and the picture lead from the output file's folder; nothing is
// written there.
void TestGuiPreview::showsTheTextAreaInItsEncoding() {
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(QByteArray, inFile);
    PreviewWindow w;
    w.click(button);
    w.memo()->SendScintilla(TextEditor::SCI_DOCUMENTSTART);
    typeText(w.memo(), typed);
    w.click(u"ToolButtonPreview"_s);
    QCOMPARE(w.fixture->shown(), QStringList());

    const QString path = w.form().preview.filePath();
    QCOMPARE(w.desktop.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    QVERIFY(!path.startsWith(w.dir.path()));
    QCOMPARE(w.siteFiles(), QStringList());
    const QByteArray bytes = fileBytes(path);
    QVERIFY2(bytes.contains(inFile), bytes.left(300).constData());

    // As "Speichere Quelltext" writes it, apart from the <base>.
    w.click(u"ToolButton13"_s);
    QCOMPARE(withoutBase(bytes), fileBytes(w.siteFile(u"seite.htm"_s)));

    const QUrl base = baseOf(bytes);
    QCOMPARE(base.resolved(QUrl(u"bilder/hinter%20grund.gif"_s)).toLocalFile(),
             w.siteFile(u"bilder/hinter grund.gif"_s));
    QCOMPARE(base.resolved(QUrl(u"gruss/gr%C3%BC%C3%9Fe.htm"_s)).toLocalFile(), w.siteFile(u"gruss/grüße.htm"_s));
}

void TestGuiPreview::emptyTextAreaGetsTheClassicPageFirst() {
    PreviewWindow w;
    QVERIFY(TextAreaBinding::plainText(w.memo()).isEmpty());
    w.click(u"ToolButtonPreview"_s);
    QVERIFY(TextAreaBinding::plainText(w.memo()).startsWith(u"<html>\n<head>\n"_s));
    QVERIFY(fileBytes(w.form().preview.filePath()).startsWith("<html>\r\n<head><base href=\""));
    QCOMPARE(w.desktop.opened.size(), 1);
}

// The preview's folder is the program's own and goes when the window goes.
void TestGuiPreview::previewGoesWithTheWindow() {
    PreviewWindow w;
    w.click(u"ToolButtonPreview"_s);
    const QString path = w.form().preview.filePath();
    QVERIFY(QFileInfo::exists(path));
    // A second preview takes the same file, with the page as it is now.
    w.click(u"ToolButtonAccessible"_s);
    w.click(u"ToolButtonPreview"_s);
    QCOMPARE(w.form().preview.filePath(), path);
    QVERIFY(fileBytes(path).startsWith("<!DOCTYPE html>"));
    w.fixture.reset();
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
}

void TestGuiPreview::noBrowserSaysSo() {
    PreviewWindow w;
    w.desktop.browser = false;
    w.click(u"ToolButtonPreview"_s);
    QCOMPARE(w.fixture->shown(),
             QStringList{u"error [Vintrel] Die Vorschau kann nicht gezeigt werden: es ließ sich kein Browser "
                         u"starten (%1)."_s.arg(QUrl::fromLocalFile(w.form().preview.filePath()).toString())});
}

void TestGuiPreview::baseGoesFirstIntoTheHead_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray base = "<base href=\"file:///web/a&amp;b/\">";
    QTest::newRow("head") << QByteArray("<html>\r\n<head>\r\n<title>") << "<html>\r\n<head>" + base + "\r\n<title>";
    QTest::newRow("head in capitals, attributes")
        << QByteArray("<HTML><HEAD lang=\"de\"><TITLE>") << "<HTML><HEAD lang=\"de\">" + base + "<TITLE>";
    QTest::newRow("header is no head") << QByteArray("<!DOCTYPE html><header>x</header><head></head>")
                                       << "<!DOCTYPE html><header>x</header><head>" + base + "</head>";
    QTest::newRow("no head, doctype kept first")
        << QByteArray("<!doctype html>\n<p>x") << "<!doctype html>" + base + "\n<p>x";
    QTest::newRow("neither") << QByteArray("<p>x") << base + "<p>x";
    QTest::newRow("empty") << QByteArray() << base;
}

void TestGuiPreview::baseGoesFirstIntoTheHead() {
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, expected);
    QCOMPARE(Preview::withBase(page, u"/web/a&b"_s), expected);
}

QTEST_MAIN(TestGuiPreview)
#include "tst_gui_preview.moc"
