// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/qtdialogs.h"

#include "core/colors.h"
#include "core/messages.h"
#include "gui/widgets.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace vintrel {

namespace {

QColor toQColor(std::int32_t value) {
    const RgbBytes rgb = rgbBytes(value);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

std::int32_t fromQColor(const QColor& color) {
    return colorValue({std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue())});
}

} // namespace

void QtDialogs::showError(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void QtDialogs::showMessage(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, m_parent);
    box.exec();
}

QStringList QtDialogs::nameFilters(const FileDialog& dialog) {
    // The descriptions carry their own parentheses ("HTML (*.htm, *html)"), which Qt would read as
    // patterns; the real patterns go into a last pair that the dialog keeps out of sight.
    QStringList filters;
    for (const FileFilter& entry : dialog.filterEntries())
        filters.append(entry.description + QStringLiteral(" (") + entry.patterns.join(u' ') + u')');
    return filters;
}

std::optional<QString> QtDialogs::runFileDialog(const FileDialog& dialog) {
    QFileDialog box(m_parent);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setOption(QFileDialog::HideNameFilterDetails);
    box.setAcceptMode(dialog.kind() == FileDialog::Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);
    box.setNameFilters(nameFilters(dialog));
    box.setDefaultSuffix(dialog.defaultSuffix());
    if (!dialog.fileName().isEmpty())
        box.selectFile(dialog.fileName());
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(box.selectedFiles().front());
}

int QtDialogs::ask(const QString& caption, const QString& text, const QStringList& answers, int escape,
                   int defaultAnswer) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_parent);
    std::vector<QPushButton*> buttons;
    for (const QString& answer : answers)
        buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
    if (defaultAnswer >= 0 && static_cast<std::size_t>(defaultAnswer) < buttons.size())
        box.setDefaultButton(buttons[static_cast<std::size_t>(defaultAnswer)]);
    if (escape >= 0 && static_cast<std::size_t>(escape) < buttons.size())
        box.setEscapeButton(buttons[static_cast<std::size_t>(escape)]);
    box.exec();
    const auto chosen = std::find(buttons.begin(), buttons.end(), box.clickedButton());
    return chosen == buttons.end() ? escape : static_cast<int>(chosen - buttons.begin());
}

std::optional<QString> QtDialogs::chooseFolder(const QString& caption, const QString& start) {
    QFileDialog box(m_parent, caption, start);
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setFileMode(QFileDialog::Directory);
    box.setOption(QFileDialog::ShowDirsOnly);
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(box.selectedFiles().front());
}

std::optional<std::int32_t> QtDialogs::runColorDialog(std::int32_t color, std::array<std::int32_t, 16>& customColors) {
    // Qt keeps one set of custom colours for the whole program; ours belong to this dialog, so they go in
    // before it opens and back in when the user cancels.
    const auto putCustomColors = [&customColors] {
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, toQColor(customColors[std::size_t(i)]));
    };
    putCustomColors();
    // A system colour opens as the colour it stands for now; a value that is no colour by its low bytes.
    const QColor initial = ColorSwatchWidget::screenColor(color, QApplication::palette()).value_or(toQColor(color));
    QColorDialog box(initial, m_parent);
    // Qt's own dialog on every platform, so the custom colours behave the same everywhere.
    box.setOption(QColorDialog::DontUseNativeDialog);
    if (box.exec() != QDialog::Accepted) {
        putCustomColors();
        return std::nullopt;
    }
    for (int i = 0; i < 16; ++i)
        customColors[std::size_t(i)] = fromQColor(QColorDialog::customColor(i));
    return fromQColor(box.selectedColor());
}

void QtDialogs::beep() { QApplication::beep(); }

bool QtDialogs::showProgress(const QString& caption, int done, int total) {
    if (done >= total) {
        m_progress.reset();
        return true;
    }
    if (!m_progress) {
        m_progress = std::make_unique<QProgressDialog>(caption, messages::cancelAnswer(), 0, total, m_parent);
        m_progress->setWindowModality(Qt::WindowModal);
        // A short task shows nothing.
        m_progress->setMinimumDuration(500);
    }
    m_progress->setMaximum(total);
    m_progress->setValue(done);
    QCoreApplication::processEvents();
    return !m_progress->wasCanceled();
}

} // namespace vintrel
