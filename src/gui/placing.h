// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace vintrel {

class MainForm;

// The widget under its design name.
template <class W> W* named(W* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

// A label at its place, as wide as its text.
QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top);
QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& title, QRect geometry);
// A refused key or paste sounds like a refused key in a spin box.
void beepOnRefusal(QLineEdit* edit, MainForm& form);

} // namespace vintrel
