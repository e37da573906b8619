// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/texteditor.h"

#include "core/cp1252.h"
#include "core/project/contrast.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace vintrel {

namespace {

// QScintilla's accessible counts the characters from the start of the text to the caret on every key and caret
// move, which takes a second at a million lines, and Qt makes it even when no assistive technology listens. While
// none does, the editor answers with a plain one; when one starts, QScintilla's takes over.
std::vector<QPointer<TextEditor>>& editors() {
    static std::vector<QPointer<TextEditor>> all;
    return all;
}

QAccessibleInterface* plainAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String(TextEditor::staticMetaObject.className()) || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

class AccessibilityStarts final : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override {
        if (!active)
            return;
        for (const QPointer<TextEditor>& editor : editors()) {
            if (editor)
                QAccessible::deleteAccessibleInterface(
                    QAccessible::uniqueId(QAccessible::queryAccessibleInterface(editor)));
        }
    }
};

void answerPlainlyWhileNoOneListens(TextEditor* editor) {
    static const bool installed = [] {
        // Asked after QScintilla's, which the first editor installed.
        QAccessible::installFactory(plainAccessible);
        static AccessibilityStarts observer;
        QAccessible::installActivationObserver(&observer);
        return true;
    }();
    Q_UNUSED(installed);
    auto& all = editors();
    all.erase(std::remove(all.begin(), all.end(), nullptr), all.end());
    all.emplace_back(editor);
}

// The gap moves by at most this many bytes a step (and as many style bytes), and steps are taken for about this long
// at a turn of the event loop, which is what a key pressed meanwhile may wait.
constexpr long kGapStep = 1L << 20;
constexpr qint64 kGapTurnNs = 2'000'000;
// Closer than this to the caret the gap is cheap to reach for the next key.
constexpr long kGapNear = 1L << 16;

std::int32_t colourValue(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

// The colour with its hue, made lighter on a dark background or darker on a light one until it reads well there.
QColor readableOn(const QColor& colour, const QColor& background) {
    QColor hsl = colour.toHsl();
    const bool darkBackground = background.lightness() < 128;
    for (int step = 0; step < 32 && contrastRatio(colourValue(hsl), colourValue(background)) < kMinimumContrast;
         ++step) {
        const int lightness = std::clamp(hsl.lightness() + (darkBackground ? 12 : -12), 0, 255);
        hsl.setHsl(hsl.hslHue(), hsl.hslSaturation(), lightness);
    }
    return hsl.toRgb();
}

} // namespace

TextEditor::TextEditor(Kind kind, const QFont& givenFont, QWidget* parent) : QsciScintilla(parent), m_kind(kind) {
    answerPlainlyWhileNoOneListens(this);
    // Scintilla sizes its fonts in points.
    QFont font = givenFont;
    if (font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / logicalDpiY());
    if (kind == Kind::RecordList) {
        // The record list is never highlighted: a document without style bytes holds it in half the memory. The
        // settings that live in the document follow below.
        const long document = SendScintilla(SCI_CREATEDOCUMENT, 0UL, long(SC_DOCUMENTOPTION_STYLES_NONE));
        SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document);
    }
    setUtf8(true);
    setEolMode(EolWindows);
    // Only what the binding needs: QScintilla's answer to every insertion counts the characters before it.
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
    // The lines on screen keep their layout, so that a key or a scroll lays out only what changed.
    SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
    setMarginType(0, NumberMargin);
    setMarginLineNumbers(0, true);
    setMarginWidth(1, 0);
    setMarginsFont(font);
    fitLineNumbers();
    if (kind == Kind::PageSource) {
        m_lexer = new QsciLexerHTML(this);
        m_lexer->setDefaultFont(font);
        m_lexer->setFont(font);
        setLexer(m_lexer);
        setWrapMode(WrapNone);
        // The horizontal scroll bar grows with the longest line shown.
        SendScintilla(SCI_SETSCROLLWIDTH, 1UL);
        SendScintilla(SCI_SETSCROLLWIDTHTRACKING, 1UL);
    } else {
        setFont(font);
        setWrapMode(WrapNone);
        SendScintilla(SCI_SETHSCROLLBAR, 0UL);
        SendScintilla(SCI_SETVSCROLLBAR, 0UL);
    }
    applyColours();
    m_gapFollower = new QTimer(this);
    m_gapFollower->setSingleShot(true);
    m_gapFollower->setInterval(0);
    connect(m_gapFollower, &QTimer::timeout, this, &TextEditor::moveGapTowardsCaret);
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & SC_UPDATE_SELECTION)
            followCaret();
    });
}

long TextEditor::lineStart(int line) const {
    return line >= lineCount() ? length() : SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

QByteArray TextEditor::bytes(long from, long to) const {
    QByteArray text(to - from, Qt::Uninitialized);
    if (to > from)
        SendScintilla(SCI_GETTEXTRANGE, from, to, text.data());
    return text;
}

void TextEditor::replaceBytes(long from, long to, QByteArrayView utf8) {
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
    SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.isEmpty() ? "" : utf8.data());
    fitLineNumbers();
}

void TextEditor::beginText(long size) {
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(size + 1));
}

void TextEditor::appendBytes(QByteArrayView utf8) {
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
}

void TextEditor::endText() {
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_GOTOPOS, 0UL);
    fitLineNumbers();
    followCaret();
}

void TextEditor::fitLineNumbers() {
    int digits = 1;
    for (int lines = lineCount(); lines >= 10; lines /= 10)
        ++digits;
    // One digit to spare, so the numbers keep off the text.
    if (digits == m_numberDigits)
        return;
    m_numberDigits = digits;
    setMarginWidth(0, QString(digits + 1, u'9'));
}

void TextEditor::followCaret() {
    if (!m_gapFollower->isActive())
        m_gapFollower->start();
}

void TextEditor::moveGapTowardsCaret() {
    QElapsedTimer turn;
    turn.start();
    while (const std::optional<long> next = nextGapStep()) {
        // An edit Scintilla refuses leaves the gap where it is, and the next turn would do no better.
        const long before = SendScintilla(SCI_GETGAPPOSITION);
        moveGapTo(*next);
        if (SendScintilla(SCI_GETGAPPOSITION) == before)
            return;
        if (turn.nsecsElapsed() > kGapTurnNs) {
            m_gapFollower->start();
            return;
        }
    }
}

std::optional<long> TextEditor::nextGapStep() const {
    // A step is an edit, which would end a selection of any kind; one that cannot be made is not needed either.
    if (SendScintilla(SCI_GETREADONLY) || SendScintilla(SCI_GETSELECTIONS) != 1 ||
        !SendScintilla(SCI_GETSELECTIONEMPTY) || SendScintilla(SCI_GETSELECTIONMODE) != SC_SEL_STREAM ||
        SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL))
        return std::nullopt;
    const long target = SendScintilla(SCI_GETCURRENTPOS);
    const long gap = SendScintilla(SCI_GETGAPPOSITION);
    if (std::abs(target - gap) <= kGapNear)
        return std::nullopt;
    // A step ends where a character starts, never inside one or between CR and LF; a step is far longer than one.
    const long towards = target < gap ? std::max(target, gap - kGapStep) : std::min(target, gap + kGapStep);
    return SendScintilla(SCI_POSITIONBEFORE, static_cast<unsigned long>(towards + 1));
}

void TextEditor::moveGapTo(long position) {
    // A blank put in and taken out again: an edit without effect, kept out of the undo history and told to no one,
    // with the caret where it was and the styling still reaching as far as it did.
    const long events = SendScintilla(SCI_GETMODEVENTMASK);
    const bool collecting = SendScintilla(SCI_GETUNDOCOLLECTION);
    const long styled = SendScintilla(SCI_GETENDSTYLED);
    SendScintilla(SCI_SETMODEVENTMASK, 0UL);
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(position), " ");
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(position), 1L);
    SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(styled));
    SendScintilla(SCI_SETUNDOCOLLECTION, static_cast<unsigned long>(collecting));
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(events));
}

bool TextEditor::find(const QString& text, bool matchCase, bool forward) {
    if (text.isEmpty())
        return false;
    const QByteArray needle = text.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, matchCase ? static_cast<unsigned long>(SCFIND_MATCHCASE) : 0UL);
    const auto search = [&](long from, long to) {
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
        return SendScintilla(SCI_SEARCHINTARGET, static_cast<unsigned long>(needle.size()), needle.constData());
    };
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    // A target from its end back to its start searches backwards.
    long found = forward ? search(end, length()) : search(start, 0);
    if (found < 0)
        found = forward ? search(0, length()) : search(length(), 0);
    if (found < 0)
        return false;
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(SendScintilla(SCI_GETTARGETSTART)),
                  SendScintilla(SCI_GETTARGETEND));
    return true;
}

void TextEditor::refuse() {
    if (m_beep)
        m_beep();
    else
        QApplication::beep();
}

void TextEditor::paste() {
    const QMimeData* source = QApplication::clipboard()->mimeData();
    if (source && source->hasText() && !fitsWindows1252(source->text())) {
        refuse();
        return;
    }
    QsciScintilla::paste();
    Q_EMIT changesEnded();
}

void TextEditor::cut() {
    QsciScintilla::cut();
    Q_EMIT changesEnded();
}

void TextEditor::undo() {
    QsciScintilla::undo();
    Q_EMIT changesEnded();
}

void TextEditor::redo() {
    QsciScintilla::redo();
    Q_EMIT changesEnded();
}

bool TextEditor::event(QEvent* event) {
    const bool handled = QsciScintilla::event(event);
    Q_EMIT changesEnded();
    return handled;
}

bool TextEditor::viewportEvent(QEvent* event) {
    const bool handled = QsciScintilla::viewportEvent(event);
    Q_EMIT changesEnded();
    return handled;
}

void TextEditor::keyPressEvent(QKeyEvent* event) {
    // Scintilla's own paste key would not come by paste().
    if (event->matches(QKeySequence::Paste)) {
        paste();
        event->accept();
        return;
    }
    if (!fitsWindows1252(event->text())) {
        refuse();
        event->accept();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void TextEditor::inputMethodEvent(QInputMethodEvent* event) {
    if (!fitsWindows1252(event->commitString())) {
        refuse();
        event->accept();
        return;
    }
    QsciScintilla::inputMethodEvent(event);
}

QVariant TextEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    // QScintilla gives an input method the paragraph around the caret: in a text without empty lines, all of it.
    // The caret's line is what an input method needs.
    if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition)
        return QsciScintilla::inputMethodQuery(query);
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const int line = lineAt(caret);
    const long start = lineStart(line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const auto characters = [&](long position) {
        return int(QString::fromUtf8(bytes(start, std::clamp(position, start, end))).size());
    };
    switch (query) {
    case Qt::ImSurroundingText:
        return QString::fromUtf8(bytes(start, end));
    case Qt::ImCursorPosition:
        return characters(caret);
    default:
        return characters(SendScintilla(SCI_GETANCHOR));
    }
}

bool TextEditor::canInsertFromMimeData(const QMimeData* source) const {
    return QsciScintilla::canInsertFromMimeData(source) && (!source->hasText() || fitsWindows1252(source->text()));
}

void TextEditor::changeEvent(QEvent* event) {
    QsciScintilla::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void TextEditor::applyColours() {
    const QPalette& colours = palette();
    const QColor paper = colours.color(QPalette::Base);
    const QColor text = colours.color(QPalette::Text);
    if (m_lexer) {
        // Each style keeps the hue QScintilla gives it, at a lightness that reads on this background.
        m_lexer->setDefaultPaper(paper);
        m_lexer->setDefaultColor(text);
        for (int style = 0; style <= 127; ++style) {
            if (m_lexer->description(style).isEmpty())
                continue;
            m_lexer->setPaper(paper, style);
            m_lexer->setColor(readableOn(m_lexer->defaultColor(style), paper), style);
        }
        m_lexer->setColor(text, QsciLexerHTML::Default);
    } else {
        setPaper(paper);
        setColor(text);
    }
    setCaretForegroundColor(text);
    setSelectionBackgroundColor(colours.color(QPalette::Highlight));
    setSelectionForegroundColor(colours.color(QPalette::HighlightedText));
    setMarginsBackgroundColor(colours.color(QPalette::Window));
    setMarginsForegroundColor(colours.color(QPalette::WindowText));
}

} // namespace vintrel
