// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QDialog>

class QLabel;
class QTreeView;

namespace vintrel {

class CheckFindings;
class MainForm;

// The findings as rows of a table: the kind with its icon, the place, the text. It holds nothing of its own.
class FindingsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit FindingsModel(const CheckFindings& findings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The findings were made anew.
    void reset();

private:
    const CheckFindings& m_findings;
};

// The findings list beside the main window ("CheckFindings"), a dialog that does not block it: the summary, which
// page was checked and why missing files are not reported, then a row a finding. A double-click or Enter on a row
// goes to its place.
class CheckFindingsDialog final : public QDialog {
    Q_OBJECT
public:
    CheckFindingsDialog(MainForm& form, QWidget* parent);
    ~CheckFindingsDialog() override;

protected:
    void done(int result) override;

private:
    // The form's findings changed, or the list opened or closed.
    void follow();
    // Beside the main window where the screen has room, else on its other side.
    void placeBesideWindow();

    MainForm& m_form;
    FindingsModel* m_model;
    QLabel* m_summary;
    QLabel* m_page;
    QLabel* m_diskNote;
    QTreeView* m_list;
};

} // namespace vintrel
