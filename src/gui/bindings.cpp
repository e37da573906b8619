// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/bindings.h"

#include "core/menu/fields.h"
#include "core/menu/menutree.h"
#include "form/controls.h"
#include "gui/menutreemodel.h"
#include "gui/widgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTreeView>

#include <limits>

namespace vintrel {

namespace {

void prepareLineEdit(QLineEdit* edit) {
    edit->setValidator(new Windows1252Validator(edit));
    // Loaded texts may be long; the widget must not cut them.
    edit->setMaxLength(std::numeric_limits<int>::max());
}

// The first control of the page that takes the focus, in the page's focus order.
QWidget* firstFocusable(QWidget* page) {
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !w->focusProxy() &&
            w->isEnabled() && w->isVisibleTo(page))
            return w;
    }
    return nullptr;
}

} // namespace

void bindEditField(QLineEdit* widget, EditField& model) {
    prepareLineEdit(widget);
    widget->setText(model.text());
    QObject::connect(widget, &QLineEdit::textEdited, widget, [&model](const QString& text) { model.setText(text); });
    model.setBinding([widget, &model] {
        const QSignalBlocker blocker(widget);
        if (widget->text() != model.text())
            widget->setText(model.text());
        widget->setEnabled(model.isEnabled());
    });
}

void refuseFieldSeparator(QLineEdit* widget, const EditField& model) {
    // The model holds the text as it was until the widget reports the edit.
    if (auto* validator = widget->findChild<Windows1252Validator*>(QString(), Qt::FindDirectChildrenOnly))
        validator->refuseTyped(QString(QLatin1Char(kRecordSeparator)), [&model] { return model.text(); });
}

void bindComboBox(QComboBox* widget, ComboBox& model) {
    widget->setEditable(true);
    widget->setInsertPolicy(QComboBox::NoInsert);
    // Completion would change the text behind the user's back, each time a change event.
    widget->setCompleter(nullptr);
    prepareLineEdit(widget->lineEdit());
    widget->lineEdit()->setText(model.text());
    QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, widget,
                     [&model](const QString& text) { model.setText(text); });
    QObject::connect(widget, &QComboBox::activated, widget, [&model](int index) { model.pick(index); });
    model.setBinding([widget, &model] {
        const QSignalBlocker blocker(widget);
        QStringList shown;
        shown.reserve(widget->count());
        for (int i = 0; i < widget->count(); ++i)
            shown.append(widget->itemText(i));
        if (shown != model.items()) {
            widget->clear();
            widget->addItems(model.items());
            // The open list is wide enough for every name; the closed box keeps its place.
            const QFontMetrics metrics = widget->view()->fontMetrics();
            int widest = 0;
            for (const QString& item : model.items())
                widest = std::max(widest, metrics.horizontalAdvance(item));
            const int scrollBar = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
            // The list's frame gets its size from the box each time it opens, within its own minimum.
            widget->view()->parentWidget()->setMinimumWidth(widest + scrollBar + 16);
        }
        if (widget->lineEdit()->text() != model.text())
            widget->lineEdit()->setText(model.text());
        widget->setEnabled(model.isEnabled());
    });
}

void bindChoiceBox(QComboBox* widget, ChoiceBox& model) {
    widget->setEditable(false);
    const auto show = [widget, &model] {
        const QSignalBlocker blocker(widget);
        QStringList shown;
        for (int i = 0; i < widget->count(); ++i)
            shown.append(widget->itemText(i));
        if (shown != model.items()) {
            widget->clear();
            widget->addItems(model.items());
        }
        widget->setCurrentIndex(model.index());
        widget->setEnabled(model.isEnabled());
    };
    show();
    QObject::connect(widget, &QComboBox::activated, widget, [&model](int index) { model.setIndex(index); });
    model.setBinding(show);
}

void bindCheckBox(QCheckBox* widget, CheckBox& model) {
    widget->setChecked(model.isChecked());
    QObject::connect(widget, &QCheckBox::clicked, widget, [&model] { model.click(); });
    model.setBinding([widget, &model] {
        const QSignalBlocker blocker(widget);
        widget->setChecked(model.isChecked());
        widget->setEnabled(model.isEnabled());
    });
}

void bindButton(QAbstractButton* widget, Button& model) {
    widget->setEnabled(model.isEnabled());
    QObject::connect(widget, &QAbstractButton::clicked, widget, [&model] { model.click(); });
    model.setBinding([widget, &model] { widget->setEnabled(model.isEnabled()); });
}

void bindPageControl(QTabWidget* widget, PageControl& model) {
    const auto indexOf = [&model](const Page* page) {
        const auto& pages = model.pages();
        return int(std::find(pages.begin(), pages.end(), page) - pages.begin());
    };
    const auto refresh = [widget, &model, indexOf] {
        const QSignalBlocker blocker(widget);
        for (std::size_t i = 0; i < model.pages().size(); ++i)
            widget->setTabVisible(int(i), model.pages()[i]->isTabVisible());
        if (model.activePage())
            widget->setCurrentIndex(indexOf(model.activePage()));
    };
    refresh();
    for (Page* page : model.pages())
        page->setBinding(refresh);
    model.setBinding(refresh);
    QObject::connect(widget, &QTabWidget::currentChanged, widget, [widget, &model](int index) {
        if (index >= 0 && std::size_t(index) < model.pages().size())
            model.setActivePage(model.pages()[std::size_t(index)]);
        // The focus that left a control of the old page has been handed to the control that last had it on
        // the new one; it belongs to the new page's first control.
        QWidget* page = widget->widget(index);
        QWidget* focus = QApplication::focusWidget();
        if (page && focus && page->isAncestorOf(focus)) {
            if (QWidget* first = firstFocusable(page))
                first->setFocus(Qt::TabFocusReason);
        }
    });
}

TreeViewBinding::TreeViewBinding(QTreeView* widget, TreeView& model, MenuTreeModel& treeModel)
    : QObject(widget), m_widget(widget), m_viewport(widget->viewport()), m_model(model), m_treeModel(treeModel) {
    widget->setModel(&treeModel);
    widget->viewport()->installEventFilter(this);
    connect(widget->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!m_syncing)
            m_model.select(MenuTreeModel::nodeOf(current));
    });
    connect(&treeModel, &MenuTreeModel::selectedNodeChanged, this, [this](const QModelIndex& index) {
        m_syncing = true;
        if (index.isValid())
            m_widget->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        else
            m_widget->selectionModel()->clear();
        m_syncing = false;
    });
    connect(&treeModel, &MenuTreeModel::expansionChanged, widget,
            [widget](const QModelIndex& index, bool expanded) { widget->setExpanded(index, expanded); });
    connect(&treeModel, &MenuTreeModel::nodeMovedTo, widget, [widget](const QModelIndex& index) {
        if (index.parent().isValid())
            widget->expand(index.parent());
        widget->scrollTo(index);
    });
    connect(&treeModel, &QAbstractItemModel::modelReset, this, [this] {
        m_syncing = true;
        const QModelIndex selected = m_treeModel.indexOf(m_model.selected());
        if (selected.isValid())
            m_widget->selectionModel()->setCurrentIndex(selected, QItemSelectionModel::ClearAndSelect);
        m_syncing = false;
    });
}

bool TreeViewBinding::eventFilter(QObject* watched, QEvent* event) {
    // A click anywhere in the view, also where no item is, after the view has selected what it hit.
    // Compared with the viewport kept from the start: while the view is being destroyed, the viewport still
    // sends events and the view can no longer be asked for it.
    if (watched == m_viewport && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_model.click();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vintrel
