// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/placing.h"

#include "form/mainform.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace vintrel {

QLabel* label(QWidget* parent, const QString& name, const QString& text, int left, int top) {
    auto* label = named(new QLabel(text, parent), name);
    label->move(left, top);
    // Sized once, from the text and font of this moment; no layout resizes the label if either
    // changes later.
    label->adjustSize();
    return label;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& title, QRect geometry) {
    auto* box = named(new QGroupBox(title, parent), name);
    box->setGeometry(geometry);
    return box;
}

void beepOnRefusal(QLineEdit* edit, MainForm& form) {
    // With the edit as context the connection ends when the edit is destroyed; the form is
    // captured by reference and must outlive it.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [&form] { form.dialogs().beep(); });
}

} // namespace vintrel
