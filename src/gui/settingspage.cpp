// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settingspage.h"

#include "core/messages.h"
#include "core/page/pagesettings.h"
#include "form/mainform.h"
#include "gui/bindings.h"
#include "gui/placing.h"
#include "gui/widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <type_traits>
#include <variant>
#include <vector>

namespace vintrel {

namespace {

// The group boxes of the page, each a room for the pieces that name it.
enum class Box { Page, Font, Colors, SubItems, Picture, Links, Title, File };

struct BoxPlace {
    Box box;
    const char16_t* name;
    QString (*caption)();
    QRect geometry;
};

// In the order the page makes them.
const BoxPlace kBoxes[] = {
    {Box::Font, u"GroupBox2", &messages::fontBoxCaption, {1, 9, 240, 104}},
    {Box::Colors, u"GroupBox3", &messages::colorsBoxCaption, {249, 9, 185, 104}},
    {Box::Links, u"GroupBox4", &messages::linksBoxCaption, {1, 210, 433, 135}},
    {Box::SubItems, u"GroupBox5", &messages::subItemsBoxCaption, {1, 114, 240, 95}},
    {Box::Picture, u"GroupBox6", &messages::backgroundPicturePlace, {249, 114, 185, 95}},
    {Box::File, u"GroupBox7", &messages::outputFileBoxCaption, {1, 401, 433, 56}},
    {Box::Title, u"GroupBox8", &messages::titleBoxCaption, {1, 346, 433, 55}},
};

// A label of the page, by its design name.
struct Label {
    const char16_t* name;
};

// What a piece is: a label, the control of a setting (found by the row that holds the member), or one of the
// form's buttons.
using Piece = std::variant<Label, QString PageSettings::*, std::int32_t PageSettings::*, bool PageSettings::*,
                           Listed<Button> MainForm::*>;

struct Place {
    Box box;
    Piece piece;
    // Within the box. A label's size follows its text, so only its corner counts.
    QRect geometry;
    // A label's text; a check box's caption when it is not "Standard"; a button's is "Durchsuchen".
    QString (*caption)() = nullptr;
};

using S = PageSettings;

// Every piece of the page, in the order the page makes them; the controls among them take the focus in this
// order too (the link rows' underline boxes after their Standard boxes, as the design has it).
const Place kPlaces[] = {
    {Box::Font, Label{u"Label3"}, {4, 22, 0, 0}, &messages::fontLabel},
    {Box::Font, &S::font, {88, 20, 145, 21}},
    {Box::Font, Label{u"Label4"}, {4, 50, 0, 0}, &messages::alternativeFontLabel},
    {Box::Font, &S::alternativeFont, {88, 48, 145, 21}},
    {Box::Font, Label{u"Label5"}, {4, 77, 0, 0}, &messages::fontSizeLabel},
    {Box::Font, &S::fontSize, {88, 75, 45, 22}},
    {Box::Font, Label{u"Label12"}, {135, 77, 0, 0}, &messages::pixelsLabel},
    {Box::Font, &S::fontStandard, {165, 76, 65, 17}},

    {Box::Colors, Label{u"Label6"}, {4, 22, 0, 0}, &messages::fontLabel},
    {Box::Colors, &S::textColor, {72, 16, 25, 25}},
    {Box::Colors, &S::textColorStandard, {108, 20, 69, 17}},
    {Box::Colors, Label{u"Label7"}, {4, 50, 0, 0}, &messages::backgroundColorLabel},
    {Box::Colors, &S::backgroundColor, {72, 45, 25, 25}},
    {Box::Colors, &S::backgroundColorStandard, {108, 48, 69, 17}},

    {Box::Links, Label{u"Label8"}, {4, 25, 0, 0}, &messages::linkLabel},
    {Box::Links, &S::linkColor, {86, 19, 25, 25}},
    {Box::Links, &S::linkStandard, {356, 23, 73, 17}},
    {Box::Links, Label{u"Label9"}, {4, 53, 0, 0}, &messages::visitedLinkLabel},
    {Box::Links, &S::visitedLinkColor, {86, 47, 25, 25}},
    {Box::Links, &S::visitedLinkStandard, {356, 51, 73, 17}},
    {Box::Links, Label{u"Label10"}, {4, 81, 0, 0}, &messages::activeLinkLabel},
    {Box::Links, &S::activeLinkColor, {86, 75, 25, 25}},
    {Box::Links, &S::activeLinkStandard, {356, 79, 73, 17}},
    {Box::Links, Label{u"Label11"}, {4, 108, 0, 0}, &messages::hoverLinkLabel},
    {Box::Links, &S::hoverLinkColor, {86, 102, 25, 25}},
    {Box::Links, &S::hoverLinkStandard, {356, 106, 73, 17}},
    {Box::Links, &S::linkUnderlined, {120, 23, 89, 17}, &messages::underlinedCaption},
    {Box::Links, &S::activeLinkUnderlined, {120, 79, 89, 17}, &messages::underlinedCaption},
    {Box::Links, &S::visitedLinkUnderlined, {120, 51, 89, 17}, &messages::underlinedCaption},
    {Box::Links, &S::hoverLinkUnderlined, {120, 106, 89, 17}, &messages::underlinedCaption},

    {Box::SubItems, Label{u"Label13"}, {8, 19, 0, 0}, &messages::subItemFontSizeLabel},
    {Box::SubItems, &S::subItemFontSize, {88, 17, 45, 22}},
    {Box::SubItems, Label{u"Label14"}, {135, 19, 0, 0}, &messages::pixelsLabel},
    {Box::SubItems, &S::subItemStandard, {165, 18, 65, 17}},
    {Box::SubItems, Label{u"Label17"}, {8, 44, 0, 0}, &messages::subItemLeftMarginLabel},
    {Box::SubItems, &S::subItemLeftMargin, {88, 46, 45, 22}},
    {Box::SubItems, Label{u"Label18"}, {135, 44, 0, 0}, &messages::pixelsLabel},

    {Box::Picture, &S::backgroundPicture, {4, 23, 173, 21}},
    {Box::Picture, &MainForm::browsePictureButton, {4, 50, 75, 25}},
    {Box::Picture, &S::backgroundPictureStandard, {108, 56, 69, 17}},

    {Box::File, Label{u"Label15"}, {8, 24, 0, 0}, &messages::outputFileLabel},
    {Box::File, &S::outputFile, {88, 22, 257, 21}},
    {Box::File, &MainForm::browseOutputFileButton, {350, 20, 75, 25}},

    {Box::Title, Label{u"Label16"}, {4, 20, 0, 0}, &messages::titleLabel},
    {Box::Title, &S::title, {88, 18, 257, 21}},
    {Box::Title, &S::titleStandard, {356, 18, 70, 17}},

    // In the free room below the file name, so that nothing of the page moves.
    {Box::Page, Label{u"LabelSiteStyle"}, {9, 461, 0, 0}, &messages::siteStyleLabel},
    {Box::Page, &S::siteStyle, {89, 458, 257, 21}},
};

// Makes the widget that shows `control` as its kind asks; nothing for a kind the page has no widget for, and
// none that takes the focus for a swatch.
QWidget* controlWidget(Control& control, QWidget* parent, const Place& place, MainForm& form) {
    const auto beep = [&form] { form.dialogs().beep(); };
    if (auto* spin = dynamic_cast<SpinBox*>(&control)) {
        auto* widget = new SpinBoxWidget(*spin, parent);
        widget->setBeep(beep);
        return widget;
    }
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
        auto* widget = named(new QComboBox(parent), combo->name());
        bindComboBox(widget, *combo);
        beepOnRefusal(widget->lineEdit(), form);
        return widget;
    }
    if (auto* edit = dynamic_cast<EditField*>(&control)) {
        auto* widget = named(new QLineEdit(parent), edit->name());
        bindEditField(widget, *edit);
        beepOnRefusal(widget, form);
        return widget;
    }
    if (auto* choice = dynamic_cast<ChoiceBox*>(&control)) {
        auto* widget = named(new QComboBox(parent), choice->name());
        bindChoiceBox(widget, *choice);
        return widget;
    }
    if (auto* check = dynamic_cast<CheckBox*>(&control)) {
        const QString caption = place.caption ? place.caption() : messages::standardCaption();
        auto* widget = named(new QCheckBox(caption, parent), check->name());
        bindCheckBox(widget, *check);
        return widget;
    }
    if (auto* button = dynamic_cast<Button*>(&control)) {
        auto* widget = named(new QPushButton(messages::browseCaption(), parent), button->name());
        bindButton(widget, *button);
        return widget;
    }
    if (auto* swatch = dynamic_cast<ColorSwatch*>(&control))
        return new ColorSwatchWidget(*swatch, parent);
    return nullptr;
}

// The control a piece names: the form's control of the row that holds the setting, or the form's button.
Control* pieceControl(const Piece& piece, MainForm& form) {
    return std::visit(
        [&form](auto member) -> Control* {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, Label>)
                return nullptr;
            else if constexpr (std::is_same_v<Member, Listed<Button> MainForm::*>)
                return &(form.*member);
            else
                return form.settingControl(settingRow(member));
        },
        piece);
}

} // namespace

void buildSettingsPage(QWidget* page, MainForm& form) {
    std::array<QWidget*, std::size(kBoxes) + 1> boxes{};
    const auto room = [&boxes](Box box) { return boxes[static_cast<std::size_t>(box)]; };
    boxes[static_cast<std::size_t>(Box::Page)] = page;
    for (const BoxPlace& box : kBoxes) {
        boxes[static_cast<std::size_t>(box.box)] =
            groupBox(page, QString::fromUtf16(box.name), box.caption(), box.geometry);
    }
    std::vector<QWidget*> focusOrder;
    for (const Place& place : kPlaces) {
        QWidget* parent = room(place.box);
        if (const auto* text = std::get_if<Label>(&place.piece)) {
            label(parent, QString::fromUtf16(text->name), place.caption(), place.geometry.left(), place.geometry.top());
            continue;
        }
        Control* control = pieceControl(place.piece, form);
        QWidget* widget = control ? controlWidget(*control, parent, place, form) : nullptr;
        Q_ASSERT(widget);
        if (!widget)
            continue;
        widget->setGeometry(place.geometry);
        // A swatch is chosen through its dialog and takes no focus.
        if (widget->focusPolicy() != Qt::NoFocus)
            focusOrder.push_back(widget);
    }
    for (std::size_t i = 1; i < focusOrder.size(); ++i)
        QWidget::setTabOrder(focusOrder[i - 1], focusOrder[i]);
}

} // namespace vintrel
