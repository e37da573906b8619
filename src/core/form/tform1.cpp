/*
 * Sets up the window's model and routes the events of its controls to the handlers. The
 * constructor lists the controls and dialogs, shows the project's settings, registers as the
 * project's observer and only then wires the events, an order that keeps the initial filling from
 * running handlers. Each wired event goes through dispatch, which turns an exception into one
 * error box at the outermost level. FormCreate, a separate step after construction, applies the
 * debug switch, the caption and the font lists. The window learns of a new caption or a close
 * request through a callback without arguments and reads the state back itself.
 */
#include "core/form/tform1.h"

#include "core/error.h"

#include <algorithm>
#include <new>

namespace vintrel {

namespace {

// Keeps the nesting depth right also when a handler throws.
class DepthGuard final {
public:
    // Counts up here and down in the destructor, which also runs while an exception unwinds; a
    // depth left too high would make dispatch treat every later event as nested and stop catching
    // errors.
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int& m_depth;
};

} // namespace

// The dialogs are initialised here because they need the `dialogs` parameter; the controls have
// their initialisers in the class.
TForm1::TForm1(Dialogs& dialogs, QStringList arguments, FontFamilies fontFamilies)
    : m_dialogs(dialogs), m_arguments(std::move(arguments)), m_fontFamilies(std::move(fontFamilies)),
      ColorDialog1(QStringLiteral("ColorDialog1"), dialogs),
      OpenDialog1(QStringLiteral("OpenDialog1"), FileDialog::Kind::Open,
                  QStringLiteral("GIF (*.gif)|*.gif|JPEG (*.jpg, *.jpeg)|*.jpg;*.jpeg"), QString(), dialogs),
      SaveDialog1(QStringLiteral("SaveDialog1"), FileDialog::Kind::Save,
                  QStringLiteral("HTML (*.htm, *.html)|*.htm;*.html"), QStringLiteral("*.htm"), dialogs),
      OpenDialog2(QStringLiteral("OpenDialog2"), FileDialog::Kind::Open,
                  QStringLiteral("HTML (*.htm, *html)|*.htm; *.html"), QStringLiteral("*.htm"), dialogs),
      mainopenDialog(QStringLiteral("mainopenDialog"), FileDialog::Kind::Open,
                     QStringLiteral("Vintrel File (*.vtf)|*.vtf"), QString(), dialogs),
      mainSaveDialog(QStringLiteral("mainSaveDialog"), FileDialog::Kind::Save,
                     QStringLiteral("Vintrel File (*.vtf)|*.vtf;"), QStringLiteral("*.vtf"), dialogs) {
    // clang-format off
    m_controls = {&ToolButton17, &ToolButton15, &ToolButton16, &ToolButton9, &PageControl1, &TabSheet1,
                  &TabSheet4, &TabSheet3, &TabSheet2, &TreeView1, &ToolButton2, &ToolButton3, &ToolButton10,
                  &ToolButton5, &ToolButton7, &ToolButton8, &menuname, &menulink, &linktarget, &Button3,
                  &cbfont, &cbfont2, &fontsize, &fontstandard, &Panel1, &fontColorstandard, &Panel2,
                  &bgroundstandard, &ufontsize, &upointstandard, &leftmar, &picfile, &Button1, &picstandard,
                  &Panel3, &linku, &linkstandard, &Panel4, &vlinku, &vlinkstandard, &Panel5, &alinku,
                  &alinkstandard, &Panel6, &hoveru, &hoverstandard, &titlename, &titlestandard, &filename,
                  &Button2, &ToolButton1, &ToolButton13, &sourcecodememo, &Memo1};
    // clang-format on
    m_fileDialogs = {&OpenDialog1, &SaveDialog1, &OpenDialog2, &mainopenDialog, &mainSaveDialog};
    // A line break would split the settings value or the record line the path goes into; a ";" in a link
    // would end its field of the record line early.
    OpenDialog1.setRefusedCharacters(QStringLiteral("\r\n"));
    SaveDialog1.setRefusedCharacters(QStringLiteral("\r\n"));
    OpenDialog2.setRefusedCharacters(QStringLiteral("\r\n;"));
    PageControl1.setActivePage(&TabSheet3);
    // wireUiMap loops over m_settingControls, which nothing before this call has filled.
    findSettingControls();
    // Before any handler is wired, so that nothing runs.
    showAllSettings();
    // ProjectObserver is a private base, so `this` converts to it only inside the class.
    m_project.setObserver(this);
    wireUiMap();
}

TForm1::~TForm1() = default;

QString TForm1::applicationTitle() { return QStringLiteral("Vintrel"); }

// The match is exact, including case; an unknown name gives null, which find() passes on as null.
Control* TForm1::findControl(QStringView name) const {
    const auto it = std::find_if(m_controls.begin(), m_controls.end(),
                                 [name](const Control* control) { return control->name() == name; });
    return it == m_controls.end() ? nullptr : *it;
}

// Covers the file dialogs only: "ColorDialog1" is not in the list and gives null.
FileDialog* TForm1::findDialog(QStringView name) const {
    const auto it = std::find_if(m_fileDialogs.begin(), m_fileDialogs.end(),
                                 [name](const FileDialog* dialog) { return dialog->name() == name; });
    return it == m_fileDialogs.end() ? nullptr : *it;
}

void TForm1::wireUiMap() {
    // Makes the callback for a control: it keeps the method and the sender by value, since it
    // outlives this call, and runs the method inside dispatch. Passing the sender lets one method
    // serve several controls, as felderlehr does for menuname and menulink.
    const auto handler = [this](void (TForm1::*method)(Control*), Control* sender) {
        return [this, method, sender] { dispatch([this, method, sender] { (this->*method)(sender); }); };
    };
    ToolButton17.onClick = handler(&TForm1::ToolButton17Click, &ToolButton17);
    ToolButton15.onClick = handler(&TForm1::ToolButton15Click, &ToolButton15);
    ToolButton16.onClick = handler(&TForm1::ToolButton16Click, &ToolButton16);
    ToolButton9.onClick = handler(&TForm1::applicationend, &ToolButton9);
    TreeView1.onClick = handler(&TForm1::menuclick, &TreeView1);
    menuname.onChange = handler(&TForm1::felderlehr, &menuname);
    menulink.onChange = handler(&TForm1::felderlehr, &menulink);
    ToolButton2.onClick = handler(&TForm1::addmenu, &ToolButton2);
    ToolButton3.onClick = handler(&TForm1::addchildmenu, &ToolButton3);
    ToolButton10.onClick = handler(&TForm1::editmenu, &ToolButton10);
    ToolButton5.onClick = handler(&TForm1::delete_, &ToolButton5);
    ToolButton7.onClick = handler(&TForm1::menuup, &ToolButton7);
    ToolButton8.onClick = handler(&TForm1::menudown, &ToolButton8);
    Button3.onClick = handler(&TForm1::Button3Click, &Button3);
    // Every setting's control hands its changes to the project, which runs the couplings.
    for (std::size_t row = 0; row < m_settingControls.size(); ++row) {
        // `row` is copied, so each callback keeps its own index after the loop has moved on.
        const auto edited = [this, row] { dispatch([this, row] { settingEdited(row); }); };
        Control* control = m_settingControls[row];
        // The control's type decides which event means an edit: onChange for fields and swatches,
        // onClick for check boxes. A control of none of these types gets no callback here.
        if (auto* edit = dynamic_cast<EditField*>(control)) {
            edit->onChange = edited;
        } else if (auto* flag = dynamic_cast<CheckBox*>(control)) {
            flag->onClick = edited;
        } else if (auto* swatch = dynamic_cast<ColorSwatch*>(control)) {
            swatch->onChange = edited;
            // A swatch has two events: the click opens the colour choice, while onChange hands the
            // value to the project.
            swatch->onClick = [this, row] { dispatch([this, row] { chooseColor(row); }); };
        }
    }
    Button1.onClick = handler(&TForm1::Button1Click, &Button1);
    Button2.onClick = handler(&TForm1::Button2Click, &Button2);
    ToolButton1.onClick = handler(&TForm1::createsource, &ToolButton1);
    ToolButton13.onClick = handler(&TForm1::ToolButton13Click, &ToolButton13);
}

void TForm1::dispatch(const std::function<void()>& handler) {
    // A nested event has no catch of its own. If it throws at depth 1, its guard restores the
    // depth to 1, the exception goes on through the outer handler, and the outermost call shows a
    // single box.
    if (m_dispatchDepth > 0) {
        DepthGuard guard(m_dispatchDepth);
        handler();
        return;
    }
    QString message;
    try {
        DepthGuard guard(m_dispatchDepth);
        handler();
        return;
    } catch (...) {
        // Must be called inside the catch block, as it rethrows the current exception. One that is
        // not a standard exception passes through and leaves dispatch.
        message = currentErrorMessage();
    }
    // Shown after the guard has brought the depth back to 0, so an event arriving while the box is
    // open is handled as an outermost one, with its own error box.
    m_dialogs.showError(applicationTitle(), errorDisplayText(message));
}

QStringList TForm1::screenFontList(const QStringList& families) {
    QStringList list = families;
    // Added before duplicates are removed, so a family that is itself called "Default" appears
    // once. Verdana, Arial, Verdana gives Arial, Default, Verdana.
    list.append(QStringLiteral("Default"));
    // This comparison does respect case: "Arial" and "arial" both stay, and the stable sort keeps
    // them in their incoming order.
    list.removeDuplicates();
    std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return list;
}

bool TForm1::isDebugSwitch(const QString& firstArgument) {
    QString lowered = firstArgument;
    // Lowers only A to Z, independent of locale: "/DEBUG" matches, "-debug" does not.
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered == u"/debug";
}

void TForm1::FormCreate() {
    dispatch([this] {
        // value(0) gives an empty string when there are no arguments, so the page is hidden then
        // too.
        if (!isDebugSwitch(m_arguments.value(0)))
            TabSheet2.setTabVisible(false);
        // Set before the binding is called, because the binding gets no text and has to read
        // caption().
        m_caption = applicationTitle();
        if (m_windowBinding)
            m_windowBinding();
        // Without a font source the list is just "Default".
        const QStringList fonts = screenFontList(m_fontFamilies ? m_fontFamilies() : QStringList());
        cbfont.setItems(fonts);
        cbfont2.setItems(fonts);
    });
}

void TForm1::applicationend(Control*) {
    // Only records the wish and tells the window, which does the closing; the flag must be set
    // before the call so that isCloseRequested() already answers true.
    m_closeRequested = true;
    if (m_windowBinding)
        m_windowBinding();
}

} // namespace vintrel
