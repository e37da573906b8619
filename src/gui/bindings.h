// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTreeView;

namespace vintrel {

class Button;
class CheckBox;
class ChoiceBox;
class ComboBox;
class EditField;
class PageControl;
class TreeView;
class MenuTreeModel;

// Each binding carries user input to its model and every change of the model back to its widget, with
// the widget's own signals blocked so that nothing loops.
void bindEditField(QLineEdit* widget, EditField& model);
// The record line has no escaping: its field separator ";" is refused where the user types or pastes it into
// the bound field, while a name read from a file keeps its own.
void refuseFieldSeparator(QLineEdit* widget, const EditField& model);
void bindComboBox(QComboBox* widget, ComboBox& model);
void bindChoiceBox(QComboBox* widget, ChoiceBox& model);
void bindCheckBox(QCheckBox* widget, CheckBox& model);
void bindButton(QAbstractButton* widget, Button& model);
void bindPageControl(QTabWidget* widget, PageControl& model);

// The tree view over the menu tree: selection both ways, clicks to the model, expansion and moves.
class TreeViewBinding final : public QObject {
    Q_OBJECT
public:
    TreeViewBinding(QTreeView* widget, TreeView& model, MenuTreeModel& treeModel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* m_widget;
    QObject* m_viewport;
    TreeView& m_model;
    MenuTreeModel& m_treeModel;
    bool m_syncing = false;
};

} // namespace vintrel
