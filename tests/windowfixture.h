// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The real window with scripted dialogs, and keys sent as the keyboard sends them.
#include "gui/mainwindow.h"
#include "scripteddialogs.h"

#include <QApplication>
#include <QKeyEvent>

struct WindowFixture {
    ScriptedDialogs dialogs;
    vintrel::MainWindow window;

    explicit WindowFixture(QStringList arguments = {}) : window(std::move(arguments), &dialogs) {}

    // A missing widget ends the test run: every check after it would only repeat the same failure.
    template <class T = QWidget> T* widget(const QString& name) {
        T* found = window.findChild<T*>(name);
        if (!found)
            qFatal("no widget %s", qUtf8Printable(name));
        return found;
    }

    // Every box shown, as "kind [caption] text".
    QStringList shown() const {
        QStringList texts;
        for (const auto& box : dialogs.shown)
            texts.append(box.kind + QStringLiteral(" [") + box.caption + QStringLiteral("] ") + box.text);
        return texts;
    }
};

// One key press and release, also of a key or character that QTest's key clicks cannot name.
inline void pressKey(QWidget* widget, int key, const QString& text = {},
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Types characters one by one; a line break as the Return key.
inline void typeText(QWidget* widget, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QChar c : text) {
        if (c == u'\n')
            pressKey(widget, Qt::Key_Return, {}, modifiers);
        else
            pressKey(widget, 0, QString(c), modifiers);
    }
}
