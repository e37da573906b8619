// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractSpinBox>
#include <QFrame>
#include <QTreeView>
#include <QValidator>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vintrel {

class SpinBox;
class ColorSwatch;

// A page whose children keep an alignment to its edges when it is resized ("fills the rest", "aligned to
// the left edge"), so a larger window gives the room to the text areas.
class AnchoredPage final : public QWidget {
    Q_OBJECT
public:
    // Bottom: along the bottom edge while it is shown, taking its room from what fills the rest.
    enum class Align { Left, Top, Bottom, Client };
    explicit AnchoredPage(QWidget* parent = nullptr) : QWidget(parent) {}

    void anchor(QWidget* child, Align align, int extent = 0);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();

private:
    struct Anchor {
        QWidget* child;
        Align align;
        int extent;
    };
    std::vector<Anchor> m_anchors;
};

// Refuses what the project files cannot store and drops line breaks from pasted text.
class Windows1252Validator final : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

    // Characters the user may not put in, though the text may already hold them (a name read from a file):
    // a change is refused when the part it changed holds one. `before` gives the text as it was.
    void refuseTyped(QString characters, std::function<QString()> before);

private:
    QString m_refused;
    std::function<QString()> m_before;
};

// The menu tree's view. Its selection is the selected node, on which the commands act: it shows whether or
// not the view has the focus, and a click where no item is, or a Ctrl+click on the selected item, keeps it.
class MenuTreeView final : public QTreeView {
    Q_OBJECT
public:
    explicit MenuTreeView(QWidget* parent);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
};

// Spin box over a text of its own: the model reads the number, clamps and steps.
class SpinBoxWidget final : public QAbstractSpinBox {
    Q_OBJECT
public:
    SpinBoxWidget(SpinBox& model, QWidget* parent);

    // Sounds for every refused key.
    void setBeep(std::function<void()> beep) { m_beep = std::move(beep); }

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString&) const override {}

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void refresh();
    bool acceptsTyped(const QString& text) const;

    SpinBox& m_model;
    std::function<void()> m_beep;
};

// A raised panel filled with its colour; a click fires the model's click.
class ColorSwatchWidget final : public QFrame {
    Q_OBJECT
public:
    ColorSwatchWidget(ColorSwatch& model, QWidget* parent);

    // The on-screen colour of a colour value: RGB as it is, a system-colour reference through the
    // palette, nothing for any other value.
    static std::optional<QColor> screenColor(std::int32_t value, const QPalette& palette);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Out of the tab chain, as the panel always was, but a finding's place can give it the focus.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ColorSwatch& m_model;
};

} // namespace vintrel
