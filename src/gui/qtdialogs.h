// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/dialogs.h"

#include <QProgressDialog>

#include <memory>

class QWidget;

namespace vintrel {

// The window's dialogs, modal to the main window.
class QtDialogs final : public Dialogs {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void showError(const QString& caption, const QString& text) override;
    void showMessage(const QString& caption, const QString& text) override;
    std::optional<QString> runFileDialog(const FileDialog& dialog) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& start) override;
    std::optional<std::int32_t> runColorDialog(std::int32_t color, std::array<std::int32_t, 16>& customColors) override;
    int ask(const QString& caption, const QString& text, const QStringList& answers, int escape,
            int defaultAnswer) override;
    void beep() override;
    bool showProgress(const QString& caption, int done, int total) override;

    // Qt's name filters for a dialog's entries: the description as written, the patterns for Qt to match.
    static QStringList nameFilters(const FileDialog& dialog);

private:
    QWidget* m_parent = nullptr;
    std::unique_ptr<QProgressDialog> m_progress;
};

} // namespace vintrel
