// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/dialogs.h"

#include <QStringList>

#include <deque>

// Answers the next dialogs from a script and records every message, so no test ever blocks.
class ScriptedDialogs final : public vintrel::Dialogs {
public:
    struct Shown {
        QString kind; // "error" or "message"
        QString caption;
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<std::optional<QString>> fileAnswers;
    std::deque<std::optional<std::int32_t>> colorAnswers;
    std::deque<std::optional<QString>> folderAnswers;
    // Where each folder dialog opened.
    QStringList folderDialogStarts;
    QStringList fileDialogsRun;
    std::vector<std::int32_t> colorShownWith;
    std::int32_t customColorEdit = 0x00123456;
    QStringList fileNamesProposed;
    int beeps = 0;

    void showError(const QString& caption, const QString& text) override {
        shown.push_back({QStringLiteral("error"), caption, text});
    }
    void showMessage(const QString& caption, const QString& text) override {
        shown.push_back({QStringLiteral("message"), caption, text});
    }
    std::optional<QString> runFileDialog(const vintrel::FileDialog& dialog) override {
        fileDialogsRun.append(dialog.name());
        fileNamesProposed.append(dialog.fileName());
        return nextPath(fileAnswers);
    }
    std::optional<QString> chooseFolder(const QString&, const QString& start) override {
        folderDialogStarts.append(start);
        return nextPath(folderAnswers);
    }
    std::optional<std::int32_t> runColorDialog(std::int32_t color, std::array<std::int32_t, 16>& custom) override {
        colorShownWith.push_back(color);
        // The user edits a custom colour, then confirms or cancels.
        custom[0] = customColorEdit;
        if (colorAnswers.empty())
            return std::nullopt;
        auto answer = colorAnswers.front();
        colorAnswers.pop_front();
        return answer;
    }
    // The answers to the next questions, by their button's text; without one the question is escaped.
    QStringList questionAnswers;
    int ask(const QString& caption, const QString& text, const QStringList& answers, int escape, int) override {
        shown.push_back({QStringLiteral("question"), caption, text + QStringLiteral(" [") + answers.join(u'|') + u']'});
        if (questionAnswers.isEmpty())
            return escape;
        const qsizetype answer = answers.indexOf(questionAnswers.takeFirst());
        return answer < 0 ? escape : static_cast<int>(answer);
    }
    void beep() override { ++beeps; }
    // Each progress shown; the user cancels at the call `cancelProgressAt` (from 0), never when it is -1.
    bool showProgress(const QString&, int done, int total) override {
        progressShown.append(QString::number(done) + u'/' + QString::number(total));
        return cancelProgressAt < 0 || progressShown.size() <= cancelProgressAt;
    }
    QStringList progressShown;
    int cancelProgressAt = -1;

private:
    // The next scripted path, nothing for a cancel or an empty script. Taken apart, not copied as an optional:
    // GCC warns of a copied optional QString that it cannot follow.
    static std::optional<QString> nextPath(std::deque<std::optional<QString>>& answers) {
        if (answers.empty())
            return std::nullopt;
        const bool chosen = answers.front().has_value();
        const QString path = chosen ? *answers.front() : QString();
        answers.pop_front();
        if (!chosen)
            return std::nullopt;
        return path;
    }
};
