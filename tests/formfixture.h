// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window's model without a window: scripted dialogs, start run, and a menu written as an outline.
#include "form/mainform.h"
#include "projectoutline.h"
#include "scripteddialogs.h"

#include <algorithm>

// The user turns the text area's text into `text` as the window hands typing over: only the lines that differ, with
// the one before them, go to the model, and whether the text now ends with a line break.
inline void typeText(vintrel::TextArea& area, const QString& text) {
    const QStringList was = area.lines().lines();
    const QStringList typed = vintrel::LineList::splitText(text);
    qsizetype first = 0;
    while (first < was.size() && first < typed.size() && was[first] == typed[first])
        ++first;
    first = std::max<qsizetype>(0, first - 1);
    qsizetype same = 0;
    while (same < was.size() - first && same < typed.size() - first &&
           was[was.size() - 1 - same] == typed[typed.size() - 1 - same])
        ++same;
    const bool finalLineBreak = text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r');
    area.linesEdited(static_cast<int>(first), static_cast<int>(was.size() - first - same),
                     typed.mid(first, typed.size() - first - same), finalLineBreak);
}

struct FormFixture {
    ScriptedDialogs dialogs;
    vintrel::MainForm form;

    // `fonts` are the font families the system offers.
    explicit FormFixture(QStringList arguments = {}, QStringList fonts = {})
        : form(dialogs, std::move(arguments), [fonts] { return fonts; }) {
        form.start();
    }

    // Tree and record list from an outline such as "A(A1,A2),B".
    void setMenu(QStringView outline, const QStringList& extraRecords = {}) {
        ::setMenu(form.project(), outline, extraRecords);
    }
    QString menu() { return outlineOf(form.menuTree()); }

    void load(const QString& chosen) {
        dialogs.fileAnswers.push_back(chosen);
        form.loadProjectButton.click();
    }
    void save(const QString& chosen) {
        dialogs.fileAnswers.push_back(chosen);
        form.saveProjectButton.click();
    }
    // "datei speichern" over files that exist: the user lets them go at the question, which the boxes shown then
    // leave out. False when no such question came.
    [[nodiscard]] bool saveOver(const QString& chosen) {
        dialogs.questionAnswers.append(QStringLiteral("Ersetzen"));
        const std::size_t before = dialogs.shown.size();
        save(chosen);
        if (dialogs.shown.size() <= before ||
            !dialogs.shown[before].text.contains(QStringLiteral(" existiert bereits")))
            return false;
        dialogs.shown.erase(dialogs.shown.begin() + static_cast<std::ptrdiff_t>(before));
        return true;
    }

    QStringList source() const { return form.sourceText.lines().lines(); }
    // The texts of the error boxes shown.
    QStringList errors() const {
        QStringList texts;
        for (const auto& box : dialogs.shown)
            if (box.kind == u"error")
                texts.append(box.text);
        return texts;
    }
    // Every box shown, as "kind: text".
    QStringList shown() const {
        QStringList texts;
        for (const auto& box : dialogs.shown)
            texts.append(box.kind + QStringLiteral(": ") + box.text);
        return texts;
    }

    template <class T> T& control(const char* name) {
        T* found = form.find<T>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s of that kind", name);
        return *found;
    }
};
