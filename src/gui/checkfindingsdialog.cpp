// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/checkfindingsdialog.h"

#include "core/messages.h"
#include "form/mainform.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace vintrel {

namespace {

// Shows the form's check findings as a list in a window beside the main one. The model keeps no
// rows of its own but reads CheckFindings whenever the view asks. A change arrives through the
// binding set in the dialog's constructor: follow() then resets the model, fills the labels and
// shows or hides the window. Input goes the other way: activating a row leads to goTo(), and
// closing the window closes the findings.
enum Column { KindColumn, PlaceColumn, TextColumn, ColumnCount };

} // namespace

FindingsModel::FindingsModel(const CheckFindings& findings, QObject* parent)
    : QAbstractTableModel(parent), m_findings(findings) {}

// The table is flat: a tree view also asks for the children of each row, and a valid parent has
// none.
int FindingsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_findings.findings().size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

// A role that a column does not serve gets an empty QVariant, which leaves the view to its
// default. The kind column answers with text and icon, the other two with their text and the same
// text as tooltip.
QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Finding& finding = m_findings.findings()[static_cast<std::size_t>(index.row())];
    const bool error = finding.kind == FindingKind::Error;
    switch (index.column()) {
    case KindColumn:
        if (role == Qt::DisplayRole)
            return error ? messages::errorKind() : messages::warningKind();
        if (role == Qt::DecorationRole) {
            return QIcon(error ? QStringLiteral(":/icons/finding-error.svg")
                               : QStringLiteral(":/icons/finding-warning.svg"));
        }
        return {};
    case PlaceColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return m_findings.place(finding);
        return {};
    case TextColumn:
        // The whole text also where the column is too narrow for it.
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return finding.text;
        return {};
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case KindColumn:
        return messages::findingKindColumn();
    case PlaceColumn:
        return messages::findingPlaceColumn();
    case TextColumn:
        return messages::findingTextColumn();
    default:
        return {};
    }
}

// With the rows read live there is nothing to copy here. The reset makes the view drop its old
// indexes and ask for the row count and texts again, which also loses the selected row.
void FindingsModel::reset() {
    beginResetModel();
    endResetModel();
}

// The widgets and the model are children of the dialog and go with it. The form is only referenced
// and must outlive the dialog, whose destructor still uses it.
CheckFindingsDialog::CheckFindingsDialog(MainForm& form, QWidget* parent)
    : QDialog(parent), m_form(form), m_model(new FindingsModel(form.checkFindings, this)), m_summary(new QLabel(this)),
      m_page(new QLabel(this)), m_diskNote(new QLabel(this)), m_list(new QTreeView(this)) {
    setObjectName(QStringLiteral("CheckFindings"));
    setWindowTitle(messages::findingsTitle());
    setModal(false);
    m_summary->setObjectName(QStringLiteral("CheckFindingsSummary"));
    m_page->setObjectName(QStringLiteral("CheckFindingsPage"));
    m_diskNote->setObjectName(QStringLiteral("CheckFindingsDiskNote"));
    m_diskNote->setWordWrap(true);
    QFont bold = m_summary->font();
    bold.setBold(true);
    m_summary->setFont(bold);

    m_list->setObjectName(QStringLiteral("CheckFindingsList"));
    m_list->setModel(m_model);
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    // A hundred thousand findings stay quick to show.
    m_list->setUniformRowHeights(true);
    m_list->setAlternatingRowColors(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(true);
    // Starting widths of the kind and place columns; the text column stretches over the rest.
    m_list->setColumnWidth(0, 80);
    m_list->setColumnWidth(1, 140);
    // A double-click or Enter, as the platform activates a row.
    connect(m_list, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // Only the row number is carried into the dispatched call, as a model index would not
        // outlive a reset.
        const auto row = static_cast<std::size_t>(index.row());
        m_form.dispatch([this, row] { m_form.checkFindings.goTo(row); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_page);
    layout->addWidget(m_diskNote);
    layout->addWidget(m_list, 1);
    resize(560, 320);

    // Set last, so that every widget follow() touches exists by the time it can be called.
    m_form.checkFindings.setBinding([this] { follow(); });
}

// The binding captures this dialog, so it has to go before the dialog does.
CheckFindingsDialog::~CheckFindingsDialog() { m_form.checkFindings.setBinding({}); }

// Closing the window and Escape both end here. The base class hides the window first, so a
// follow() set off by close() finds it already hidden. Findings that are closed already are not
// closed again.
void CheckFindingsDialog::done(int result) {
    QDialog::done(result);
    // Closed by the user: the list stops following the project.
    if (m_form.checkFindings.isOpen())
        m_form.checkFindings.close();
}

void CheckFindingsDialog::follow() {
    const CheckFindings& findings = m_form.checkFindings;
    if (!findings.isOpen()) {
        hide();
        return;
    }
    m_model->reset();
    m_summary->setText(findings.summary());
    m_page->setText(findings.pageNote());
    m_diskNote->setText(findings.diskNote());
    // A hidden label takes no room in the layout, so an empty note leaves no gap above the list.
    m_diskNote->setVisible(!findings.diskNote().isEmpty());
    // Placed only when it is about to appear; on later changes the window stays where the user has
    // moved it.
    if (!isVisible()) {
        placeBesideWindow();
        show();
    }
}

// On a screen from 0 to 1919 with the window from 100 to 1299, the right side has 1919 - 1299 - 8
// = 612, enough for a list 560 wide. With the window from 500 to 1599 the right has 312 and the
// left 492, so the list goes left, narrowed to 492. Without a parent or screen the position is
// left alone.
void CheckFindingsDialog::placeBesideWindow() {
    const QWidget* window = parentWidget();
    const QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        return;
    constexpr int kGap = 8;
    constexpr int kNarrowest = 320;
    const QRect frame = window->frameGeometry();
    const QRect room = screen->availableGeometry();
    const int right = room.right() - frame.right() - kGap;
    const int left = frame.left() - room.left() - kGap;
    // The side with room for the whole list, else the wider one with the list narrowed to it.
    const bool onRight = right >= width() || right >= left;
    // Below kNarrowest the list is not narrowed further, even when the side has less room.
    const int side = onRight ? right : left;
    if (side < width())
        resize(std::max(side, kNarrowest), height());
    // width() is read after the resize above, so the left position fits the narrowed list. The
    // maximum keeps its left edge on the screen, at the price of covering part of the window.
    move(onRight ? frame.right() + kGap : std::max(room.left(), frame.left() - kGap - width()), frame.top());
}

} // namespace vintrel
