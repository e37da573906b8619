// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vintrel {

class FileDialog;

// Everything the window asks the user through a modal dialog. The window program answers with Qt
// dialogs, the command-line generator with none, tests with a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Message box with an error icon and one OK button.
    virtual void showError(const QString& caption, const QString& text) = 0;
    // Plain message box with one OK button.
    virtual void showMessage(const QString& caption, const QString& text) = 0;
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> runFileDialog(const FileDialog& dialog) = 0;
    // The chosen folder's full path, or nothing when cancelled; the dialog opens at `start`.
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& start) = 0;
    // The chosen colour, or nothing when cancelled. `customColors` are the dialog's sixteen custom
    // colours; the callee updates them only when the user confirms.
    virtual std::optional<std::int32_t> runColorDialog(std::int32_t color,
                                                       std::array<std::int32_t, 16>& customColors) = 0;
    // A question with its answers as buttons, `defaultAnswer` the one Enter gives; gives the index of the answer,
    // `escape` when the user presses Escape or closes the box.
    virtual int ask(const QString& caption, const QString& text, const QStringList& answers, int escape,
                    int defaultAnswer) = 0;
    // A refused key.
    virtual void beep() = 0;
    // How far a long task has come (`done` of `total`), shown with a button that cancels it; false once the user
    // did. A call with `done` equal to `total` ends the display.
    virtual bool showProgress(const QString& /*caption*/, int /*done*/, int /*total*/) { return true; }
};

// Running without a window (benchmarks): no dialog can be answered, and whatever would be shown is kept for the
// caller.
class HeadlessDialogs final : public Dialogs {
public:
    const QStringList& shown() const { return m_shown; }

    void showError(const QString&, const QString& text) override { m_shown.append(text); }
    void showMessage(const QString&, const QString& text) override { m_shown.append(text); }
    std::optional<QString> runFileDialog(const FileDialog&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    std::optional<std::int32_t> runColorDialog(std::int32_t, std::array<std::int32_t, 16>&) override {
        return std::nullopt;
    }
    // Nobody can answer: the answer that loses nothing.
    int ask(const QString&, const QString& text, const QStringList&, int escape, int) override {
        m_shown.append(text);
        return escape;
    }
    void beep() override {}

private:
    QStringList m_shown;
};

// The window's own question before the file at `path` is replaced ("Ersetzen", "Abbrechen"; Enter and Escape keep
// the file): true when the user lets it go.
bool confirmReplacing(Dialogs& dialogs, const QString& caption, const QString& path);

struct FileFilter {
    QString description;
    QStringList patterns;
};

// An open or save dialog as the window sets it up. None asks before overwriting by itself (the window asks its own
// question, see confirmReplacing()), none requires the file to exist; each starts with the file last chosen in it.
class FileDialog {
public:
    enum class Kind { Open, Save };

    // `filter` in the form "Description|pattern;pattern|Description|pattern".
    FileDialog(QString name, Kind kind, QString filter, QString defaultExt, Dialogs& dialogs);

    const QString& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    const QString& filter() const { return m_filter; }
    std::vector<FileFilter> filterEntries() const;
    // As the window gives it ("*.htm"); `defaultSuffix()` is the part a file name gets ("htm").
    const QString& defaultExt() const { return m_defaultExt; }
    QString defaultSuffix() const;
    const QString& fileName() const { return m_fileName; }
    // Characters a chosen path must not hold because the field it goes into could not keep them (a line
    // break, the record line's separator); such a path is refused like one the code page cannot hold.
    void setRefusedCharacters(QString characters) { m_refused = std::move(characters); }

    // True when the user chose a file; fileName() then holds its full path. A path that the project
    // files could not store is refused with an error.
    bool execute();
    // Takes `path` as if the user had chosen it in the dialog, with the same refusal.
    void choose(const QString& path);

private:
    QString m_name;
    Kind m_kind;
    QString m_filter;
    QString m_defaultExt;
    QString m_fileName;
    QString m_refused;
    Dialogs& m_dialogs;
};

// The one colour dialog. Its custom colours last for the run.
class ColorDialog final {
public:
    ColorDialog(QString name, Dialogs& dialogs);

    const QString& name() const { return m_name; }
    std::int32_t color() const { return m_color; }
    void setColor(std::int32_t color) { m_color = color; }
    const std::array<std::int32_t, 16>& customColors() const { return m_customColors; }

    bool execute();

private:
    QString m_name;
    std::int32_t m_color = 0;
    std::array<std::int32_t, 16> m_customColors;
    Dialogs& m_dialogs;
};

} // namespace vintrel
