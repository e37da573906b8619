// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/mainform.h"

#include "core/error.h"
#include "core/menu/fields.h"
#include "core/messages.h"
#include "form/recovery.h"

#include <QFileInfo>

#include <algorithm>
#include <new>
#include <utility>

namespace vintrel {

namespace {

// Keeps the nesting depth right also when a handler throws.
class DepthGuard final {
public:
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

MainForm::MainForm(Dialogs& dialogs, QStringList arguments, FontFamilies fontFamilies)
    : m_dialogs(dialogs), m_arguments(std::move(arguments)), m_fontFamilies(std::move(fontFamilies)) {
    // A line break would split the settings value or the record line the path goes into; a ";" in a link
    // would end its field of the record line early.
    openPictureDialog.setRefusedCharacters(QStringLiteral("\r\n"));
    saveOutputDialog.setRefusedCharacters(QStringLiteral("\r\n"));
    openLinkDialog.setRefusedCharacters(QStringLiteral("\r\n") + QLatin1Char(kRecordSeparator));
    pages.setActivePage(&sourcePage);
    findSettingControls();
    // Before any handler is wired, so that nothing runs.
    showAllSettings();
    m_settingsListening = m_project.settingsAnnouncements().subscribe(*this);
    wireUiMap();
}

MainForm::~MainForm() {
    // A window that ends with nothing unsaved, or that the user let close, leaves no copy; one that goes without
    // being asked leaves it for the next start.
    if (m_recovery && (m_closeRequested || !m_project.isModified()))
        m_recovery->remove();
}

void MainForm::enableRecovery(const QString& folder) {
    m_recovery = RecoveryCopy::create(folder);
    // Without a place for it the window works as before.
    if (!m_recovery)
        return;
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.setInterval(1000);
    m_recoveryTimer.callOnTimeout([this] { writeRecoveryCopy(); });
    offerRecovery(folder);
    keepRecoveryCopy();
}

void MainForm::offerRecovery(const QString& folder) {
    bool restored = false;
    for (std::unique_ptr<RecoveryCopy>& copy : RecoveryCopy::abandoned(folder)) {
        if (!copy->holdsProject()) {
            copy->remove();
            continue;
        }
        // One project a window: a second copy waits for the next start.
        if (restored) {
            copy->release();
            continue;
        }
        const QString projectFile = copy->projectFile();
        const int answer = m_dialogs.ask(applicationTitle(), messages::recoveryQuestion(projectFile),
                                         {messages::restoreAnswer(), messages::discardAnswer()}, -1, 0);
        if (answer == 1) {
            copy->remove();
            continue;
        }
        if (answer != 0) {
            copy->release();
            continue;
        }
        bool failed = true;
        dispatch([&] {
            copy->restoreInto(m_project);
            failed = false;
        });
        if (failed) {
            // Shown, and kept for a later try: nothing is deleted unasked.
            copy->release();
            continue;
        }
        m_projectFile = projectFile;
        m_writtenPage.reset();
        showAllSettings();
        m_project.clearHistory();
        m_project.markModified();
        restored = true;
        // The project is this window's now: its own copy holds it before the old one goes.
        writeRecoveryCopy();
        copy->remove();
        if (m_windowBinding)
            m_windowBinding();
    }
}

void MainForm::keepRecoveryCopy() {
    if (!m_recovery)
        return;
    if (!m_project.isModified()) {
        m_recoveryTimer.stop();
        if (m_recoveryRevision) {
            m_recovery->clear();
            m_recoveryRevision.reset();
        }
        return;
    }
    // Not on every key: a second after the first change, with whatever came since.
    if (m_recoveryRevision != m_project.history().revision() && !m_recoveryTimer.isActive())
        m_recoveryTimer.start();
}

void MainForm::writeRecoveryCopy() {
    m_recoveryTimer.stop();
    if (!m_recovery || !m_project.isModified())
        return;
    try {
        m_recovery->write(m_project, m_projectFile);
        m_recoveryRevision = m_project.history().revision();
    } catch (...) {
        // A copy that cannot be written now is tried again after the next change; the work itself is untouched.
        m_recoveryRevision.reset();
    }
}

QString MainForm::applicationTitle() { return messages::applicationTitle(); }

Control* MainForm::findControl(QStringView name) const {
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [name](const Control* control) { return control->name() == name; });
    return it == m_controls.end() ? nullptr : *it;
}

FileDialog* MainForm::findDialog(QStringView name) const {
    const auto it = std::find_if(m_fileDialogs.begin(), m_fileDialogs.end(),
                                 [name](const FileDialog* dialog) { return dialog->name() == name; });
    return it == m_fileDialogs.end() ? nullptr : *it;
}

void MainForm::wireUiMap() {
    const auto handler = [this](void (MainForm::*method)()) {
        return [this, method] { dispatch([this, method] { (this->*method)(); }); };
    };
    newProjectButton.onClick = handler(&MainForm::newProject);
    loadProjectButton.onClick = handler(&MainForm::openProject);
    importPageButton.onClick = handler(&MainForm::importPage);
    takeOverSiteButton.onClick = handler(&MainForm::takeOverSite);
    saveProjectButton.onClick = handler(&MainForm::saveProjectAs);
    exitButton.onClick = handler(&MainForm::requestClose);
    menuTreeView.onClick = handler(&MainForm::showSelectedItem);
    // The fields show the item that "Menupunkt ändern" changes, however the selection moved. Inside a command the
    // menu may be halfway through a change: the item is shown once the command is done.
    menuTreeView.onSelectionChanged = [this] {
        if (m_dispatchDepth > 0)
            m_selectionMoved = true;
        else
            dispatch([this] { showSelectedItem(); });
    };
    itemName.onChange = handler(&MainForm::updateAddButtons);
    itemLink.onChange = handler(&MainForm::updateAddButtons);
    addItemButton.onClick = handler(&MainForm::addItem);
    addSubItemButton.onClick = handler(&MainForm::addSubItem);
    changeItemButton.onClick = handler(&MainForm::changeItem);
    deleteItemButton.onClick = handler(&MainForm::deleteItem);
    moveUpButton.onClick = handler(&MainForm::moveUp);
    moveDownButton.onClick = handler(&MainForm::moveDown);
    browseLinkButton.onClick = handler(&MainForm::browseLink);
    // Every setting's control hands its changes to the project, which runs the couplings.
    for (std::size_t row = 0; row < m_settingControls.size(); ++row) {
        const auto edited = [this, row] { dispatch([this, row] { settingEdited(row); }); };
        Control* control = m_settingControls[row];
        if (auto* edit = dynamic_cast<EditField*>(control)) {
            edit->onChange = edited;
        } else if (auto* flag = dynamic_cast<CheckBox*>(control)) {
            flag->onClick = edited;
        } else if (auto* choice = dynamic_cast<ChoiceBox*>(control)) {
            choice->onChange = edited;
        } else if (auto* swatch = dynamic_cast<ColorSwatch*>(control)) {
            swatch->onChange = edited;
            swatch->onClick = [this, row] { dispatch([this, row] { chooseColor(row); }); };
        }
    }
    browsePictureButton.onClick = handler(&MainForm::browsePicture);
    browseOutputFileButton.onClick = handler(&MainForm::browseOutputFile);
    createSourceButton.onClick = handler(&MainForm::createSource);
    saveSourceButton.onClick = handler(&MainForm::saveSource);
    createAccessibleSourceButton.onClick = handler(&MainForm::createAccessibleSource);
    insertIntoPagesButton.onClick = handler(&MainForm::insertIntoPages);
}

void MainForm::dispatch(const std::function<void()>& handler) {
    if (m_dispatchDepth > 0) {
        DepthGuard guard(m_dispatchDepth);
        handler();
        return;
    }
    // Whatever the event changes in the project is one step of its history, also when it ends in an error.
    m_project.beginCommand(viewState());
    QString message;
    try {
        DepthGuard guard(m_dispatchDepth);
        handler();
        if (std::exchange(m_selectionMoved, false))
            showSelectedItem();
    } catch (...) {
        message = currentErrorMessage();
    }
    m_selectionMoved = false;
    m_project.endCommand(viewState());
    // The title's modified mark, the recovery copy and the findings list follow every command.
    keepRecoveryCopy();
    checkFindings.followProject();
    if (m_windowBinding && !m_closeRequested)
        m_windowBinding();
    if (!message.isNull())
        m_dialogs.showError(applicationTitle(), errorDisplayText(message));
}

void MainForm::typeRecordLines(int first, int count, const QStringList& lines) {
    dispatch([&] { m_project.typeRecordLines(first, count, lines); });
}

MainForm::ViewState MainForm::viewState() const {
    ViewState state;
    state.selected = m_project.menu().absoluteIndex(menuTreeView.selected());
    state.item = enteredItem();
    for (std::size_t i = 0; i < state.enabled.size(); ++i)
        state.enabled[i] = m_commandButtons[i]->isEnabled();
    return state;
}

void MainForm::showViewState(const std::any& state) {
    const auto* view = std::any_cast<ViewState>(&state);
    if (!view)
        return;
    const MenuTree& menu = m_project.menu();
    menuTreeView.select(view->selected < 0 ? nullptr : menu.nodeAt(view->selected));
    itemName.setText(view->item.name);
    itemLink.setText(view->item.link);
    itemTarget.setText(view->item.target);
    // After the fields, whose change turns some of them on or off.
    for (std::size_t i = 0; i < view->enabled.size(); ++i)
        m_commandButtons[i]->setEnabled(view->enabled[i]);
    // The fields are those of the step, also where they differed from the item selected.
    m_selectionMoved = false;
}

void MainForm::undo() {
    dispatch([this] {
        if (m_project.canUndo())
            showViewState(m_project.undo());
    });
}

void MainForm::redo() {
    dispatch([this] {
        if (m_project.canRedo())
            showViewState(m_project.redo());
    });
}

QStringList MainForm::screenFontList(const QStringList& families) {
    QStringList list = families;
    list.append(messages::defaultFont());
    list.removeDuplicates();
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

bool MainForm::isDebugSwitch(const QString& firstArgument) {
    QString lowered = firstArgument;
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered == u"/debug";
}

void MainForm::start() {
    dispatch([this] {
        if (!isDebugSwitch(m_arguments.value(0)))
            debugPage.setTabVisible(false);
        m_caption = applicationTitle();
        if (m_windowBinding)
            m_windowBinding();
        const QStringList fonts = screenFontList(m_fontFamilies ? m_fontFamilies() : QStringList());
        font.setItems(fonts);
        alternativeFont.setItems(fonts);
        // What the window set up is no change of the user's.
        m_project.markSaved();
    });
}

QString MainForm::windowTitle() const {
    return messages::windowTitle(m_projectFile.isEmpty() ? QString() : QFileInfo(m_projectFile).fileName(), m_caption);
}

bool MainForm::mayDiscardChanges() {
    if (!m_project.isModified())
        return true;
    const QStringList answers{messages::saveAnswer(), messages::discardAnswer(), messages::cancelAnswer()};
    const int answer = m_dialogs.ask(applicationTitle(), messages::saveChangesQuestion(), answers, 2, 0);
    // A failed save raises, and what was to follow does not happen.
    return answer == 1 || (answer == 0 && saveUnderItsName());
}

void MainForm::requestClose() {
    if (!mayDiscardChanges())
        return;
    m_closeRequested = true;
    if (m_windowBinding)
        m_windowBinding();
}

} // namespace vintrel
