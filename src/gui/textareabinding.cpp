// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/textareabinding.h"

#include "core/page/pagesink.h"
#include "core/textlines.h"
#include "form/controls.h"
#include "gui/texteditor.h"

#include <QEvent>

#include <algorithm>
#include <utility>

namespace vintrel {

namespace {

// The editor takes a new text in pieces of this size.
constexpr qsizetype kPiece = qsizetype(1) << 20;

// At most the bytes of the lines in UTF-8 with CR LF: a byte above ASCII becomes at most three.
long utf8Bound(const LineList& lines) {
    long bound = 0;
    for (int i = 0; i < lines.count(); ++i) {
        const QByteArrayView line = lines.bytesAt(i);
        bound += line.size() + 2 + 2 * std::count_if(line.begin(), line.end(), [](char c) { return c & 0x80; });
    }
    return bound;
}

bool endsWithLineBreak(QByteArrayView text) { return text.isEmpty() || text.back() == '\n' || text.back() == '\r'; }

int lineCountOf(QByteArrayView text) {
    int count = 0;
    forEachLine(text, [&count](qsizetype, qsizetype, qsizetype) { ++count; });
    return count;
}

} // namespace

TextAreaBinding::TextAreaBinding(TextEditor* widget, TextArea& model)
    : QObject(widget), m_widget(widget), m_model(model), m_listening(model.announcements().subscribe(*this)) {
    showLines();
    widget->installEventFilter(this);
    connect(widget, &TextEditor::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                aboutToChange(position, type, length);
            });
    connect(widget, &TextEditor::changesEnded, this, &TextAreaBinding::handOver);
}

QString TextAreaBinding::plainText(TextEditor* widget) {
    if (auto* binding = widget->findChild<TextAreaBinding*>(QString(), Qt::FindDirectChildrenOnly))
        binding->catchUp();
    QString text = QString::fromUtf8(widget->bytes(0, widget->length()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool TextAreaBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_widget && m_stale) {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
            showLines();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TextAreaBinding::catchUp() {
    if (m_stale)
        showLines();
}

void TextAreaBinding::linesReset() {
    // An editor that is not shown (the record list behind the page "Debug", or any before the window appears)
    // takes a long text when it is shown, so that loading costs the same however the window came to load.
    if (!m_widget->isVisible()) {
        m_stale = true;
        return;
    }
    showLines();
}

void TextAreaBinding::showLines() {
    const LineList& lines = m_model.lines();
    m_applying = true;
    m_widget->beginText(utf8Bound(lines));
    Utf8Sink sink([this](QByteArrayView piece) { m_widget->appendBytes(piece); }, kPiece);
    for (int i = 0; i < lines.count(); ++i)
        sink.lineBytes(lines.bytesAt(i));
    sink.flush();
    m_widget->endText();
    m_applying = false;
    m_stale = false;
}

QByteArray TextAreaBinding::editorBytes(int first, int count) const {
    QByteArray bytes;
    Utf8Sink sink([&bytes](QByteArrayView piece) { bytes += piece; }, kPiece);
    for (int i = first; i < first + count; ++i)
        sink.lineBytes(m_model.lines().bytesAt(i));
    sink.flush();
    return bytes;
}

void TextAreaBinding::linesReplaced(int first, int removed, int inserted) {
    if (m_handingOver || m_stale)
        return;
    const int before = m_model.lines().count() - inserted + removed;
    // In place only while the editor holds exactly the lines, each ended by a line break.
    if (m_widget->lineCount() != before + 1 || m_widget->lineStart(before) != m_widget->length()) {
        linesReset();
        return;
    }
    m_applying = true;
    m_widget->replaceBytes(m_widget->lineStart(first), m_widget->lineStart(first + removed),
                           editorBytes(first, inserted));
    m_applying = false;
}

void TextAreaBinding::aboutToChange(int position, int type, int length) {
    const bool inserting = type & TextEditor::SC_MOD_BEFOREINSERT;
    if (m_applying || (!inserting && !(type & TextEditor::SC_MOD_BEFOREDELETE)))
        return;
    // The change before this one is made by now.
    handOver();
    // The lines the change touches, and the one before them: a line break typed after a CR, or a deletion
    // between a CR and an LF, joins or parts lines there.
    const long end = m_widget->length();
    const int first = std::max(0, m_widget->lineAt(position) - 1);
    const int last = m_widget->lineAt(inserting ? position : position + length);
    const long from = m_widget->lineStart(first);
    const long to = m_widget->lineStart(last + 1);
    m_edit = Edit{first, lineCountOf(m_widget->bytes(from, to)), from, end - to, to == end};
    // Changes made by code rather than by an event of the editor are handed over when the program is idle again.
    QMetaObject::invokeMethod(this, &TextAreaBinding::handOver, Qt::QueuedConnection);
}

void TextAreaBinding::handOver() {
    if (!m_edit)
        return;
    const Edit edit = *std::exchange(m_edit, std::nullopt);
    const long end = m_widget->length();
    const QByteArray lines = m_widget->bytes(edit.from, end - edit.after);
    const bool finalLineBreak =
        edit.toTheEnd ? endsWithLineBreak(lines) : endsWithLineBreak(m_widget->bytes(end - std::min(end, 1L), end));
    m_handingOver = true;
    m_model.linesEdited(edit.first, edit.count, LineList::splitText(QString::fromUtf8(lines)), finalLineBreak);
    m_handingOver = false;
    m_widget->fitLineNumbers();
}

} // namespace vintrel
