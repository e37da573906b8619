// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settingspage.h"

#include "core/messages.h"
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

#include <vector>

namespace vintrel {

namespace {

// Makes the page's widgets, group by group, and keeps the order in which the focus passes them.
class SettingsPageBuilder {
public:
    SettingsPageBuilder(QWidget* page, MainForm& form) : m_page(page), m_form(form) {}

    void fontAndColors();
    void links();
    void subItemsAndPicture();
    void fileTitleAndSiteStyle();
    void setTabOrder() const;

private:
    QWidget* m_page;
    MainForm& m_form;
    std::vector<QWidget*> m_focusOrder;

    void combo(QWidget* parent, ComboBox& model, int left, int top);
    void spin(QWidget* parent, SpinBox& model, int left, int top);
    static QCheckBox* check(QWidget* parent, CheckBox& model, const QString& caption, QRect geometry);
    void standard(QWidget* parent, CheckBox& model, QRect geometry);
    static void swatch(QWidget* parent, ColorSwatch& model, int left, int top);
    void edit(QWidget* parent, EditField& model, QRect geometry);
    void push(QWidget* parent, Button& model, int left, int top);
};

void SettingsPageBuilder::combo(QWidget* parent, ComboBox& model, int left, int top) {
    auto* widget = named(new QComboBox(parent), model.name());
    widget->setGeometry(left, top, 145, 21);
    bindComboBox(widget, model);
    beepOnRefusal(widget->lineEdit(), m_form);
    m_focusOrder.push_back(widget);
}

void SettingsPageBuilder::spin(QWidget* parent, SpinBox& model, int left, int top) {
    auto* widget = new SpinBoxWidget(model, parent);
    widget->setGeometry(left, top, 45, 22);
    widget->setBeep([form = &m_form] { form->dialogs().beep(); });
    m_focusOrder.push_back(widget);
}

QCheckBox* SettingsPageBuilder::check(QWidget* parent, CheckBox& model, const QString& caption, QRect geometry) {
    auto* widget = named(new QCheckBox(caption, parent), model.name());
    widget->setGeometry(geometry);
    bindCheckBox(widget, model);
    return widget;
}

void SettingsPageBuilder::standard(QWidget* parent, CheckBox& model, QRect geometry) {
    m_focusOrder.push_back(check(parent, model, messages::standardCaption(), geometry));
}

void SettingsPageBuilder::swatch(QWidget* parent, ColorSwatch& model, int left, int top) {
    auto* widget = new ColorSwatchWidget(model, parent);
    widget->setGeometry(left, top, 25, 25);
}

void SettingsPageBuilder::edit(QWidget* parent, EditField& model, QRect geometry) {
    auto* widget = named(new QLineEdit(parent), model.name());
    widget->setGeometry(geometry);
    bindEditField(widget, model);
    beepOnRefusal(widget, m_form);
    m_focusOrder.push_back(widget);
}

void SettingsPageBuilder::push(QWidget* parent, Button& model, int left, int top) {
    auto* widget = named(new QPushButton(messages::browseCaption(), parent), model.name());
    widget->setGeometry(left, top, 75, 25);
    bindButton(widget, model);
    m_focusOrder.push_back(widget);
}

void SettingsPageBuilder::fontAndColors() {
    QGroupBox* font = groupBox(m_page, QStringLiteral("GroupBox2"), messages::fontBoxCaption(), {1, 9, 240, 104});
    label(font, QStringLiteral("Label3"), messages::fontLabel(), 4, 22);
    combo(font, m_form.font, 88, 20);
    label(font, QStringLiteral("Label4"), messages::alternativeFontLabel(), 4, 50);
    combo(font, m_form.alternativeFont, 88, 48);
    label(font, QStringLiteral("Label5"), messages::fontSizeLabel(), 4, 77);
    spin(font, m_form.fontSize, 88, 75);
    label(font, QStringLiteral("Label12"), messages::pixelsLabel(), 135, 77);
    standard(font, m_form.fontStandard, {165, 76, 65, 17});

    QGroupBox* colours =
        groupBox(m_page, QStringLiteral("GroupBox3"), messages::colorsBoxCaption(), {249, 9, 185, 104});
    label(colours, QStringLiteral("Label6"), messages::fontLabel(), 4, 22);
    swatch(colours, m_form.textColor, 72, 16);
    standard(colours, m_form.textColorStandard, {108, 20, 69, 17});
    label(colours, QStringLiteral("Label7"), messages::backgroundColorLabel(), 4, 50);
    swatch(colours, m_form.backgroundColor, 72, 45);
    standard(colours, m_form.backgroundColorStandard, {108, 48, 69, 17});
}

void SettingsPageBuilder::links() {
    QGroupBox* links = groupBox(m_page, QStringLiteral("GroupBox4"), messages::linksBoxCaption(), {1, 210, 433, 135});
    struct LinkRow {
        const char16_t* labelName;
        QString (*caption)();
        int labelTop;
        ColorSwatch& colour;
        CheckBox& underline;
        CheckBox& flag;
        int top;
    };
    const LinkRow rows[] = {
        {u"Label8", &messages::linkLabel, 25, m_form.linkColor, m_form.linkUnderlined, m_form.linkStandard, 23},
        {u"Label9", &messages::visitedLinkLabel, 53, m_form.visitedLinkColor, m_form.visitedLinkUnderlined,
         m_form.visitedLinkStandard, 51},
        {u"Label10", &messages::activeLinkLabel, 81, m_form.activeLinkColor, m_form.activeLinkUnderlined,
         m_form.activeLinkStandard, 79},
        {u"Label11", &messages::hoverLinkLabel, 108, m_form.hoverLinkColor, m_form.hoverLinkUnderlined,
         m_form.hoverLinkStandard, 106},
    };
    std::vector<QWidget*> underlines;
    for (const LinkRow& row : rows) {
        label(links, QString::fromUtf16(row.labelName), row.caption(), 4, row.labelTop);
        swatch(links, row.colour, 86, row.top - 4);
        underlines.push_back(check(links, row.underline, messages::underlinedCaption(), {120, row.top, 89, 17}));
        standard(links, row.flag, {356, row.top, 73, 17});
    }
    // The underline boxes follow the Standard boxes, in the order link, active, visited, hover.
    for (const int i : {0, 2, 1, 3})
        m_focusOrder.push_back(underlines[std::size_t(i)]);
}

void SettingsPageBuilder::subItemsAndPicture() {
    QGroupBox* sub = groupBox(m_page, QStringLiteral("GroupBox5"), messages::subItemsBoxCaption(), {1, 114, 240, 95});
    label(sub, QStringLiteral("Label13"), messages::subItemFontSizeLabel(), 8, 19);
    spin(sub, m_form.subItemFontSize, 88, 17);
    label(sub, QStringLiteral("Label14"), messages::pixelsLabel(), 135, 19);
    standard(sub, m_form.subItemStandard, {165, 18, 65, 17});
    label(sub, QStringLiteral("Label17"), messages::subItemLeftMarginLabel(), 8, 44);
    spin(sub, m_form.subItemLeftMargin, 88, 46);
    label(sub, QStringLiteral("Label18"), messages::pixelsLabel(), 135, 44);

    QGroupBox* picture =
        groupBox(m_page, QStringLiteral("GroupBox6"), messages::backgroundPicturePlace(), {249, 114, 185, 95});
    edit(picture, m_form.backgroundPicture, {4, 23, 173, 21});
    push(picture, m_form.browsePictureButton, 4, 50);
    standard(picture, m_form.backgroundPictureStandard, {108, 56, 69, 17});
}

void SettingsPageBuilder::fileTitleAndSiteStyle() {
    QGroupBox* file =
        groupBox(m_page, QStringLiteral("GroupBox7"), messages::outputFileBoxCaption(), {1, 401, 433, 56});
    label(file, QStringLiteral("Label15"), messages::outputFileLabel(), 8, 24);
    edit(file, m_form.outputFile, {88, 22, 257, 21});
    push(file, m_form.browseOutputFileButton, 350, 20);

    QGroupBox* title = groupBox(m_page, QStringLiteral("GroupBox8"), messages::titleBoxCaption(), {1, 346, 433, 55});
    label(title, QStringLiteral("Label16"), messages::titleLabel(), 4, 20);
    edit(title, m_form.title, {88, 18, 257, 21});
    standard(title, m_form.titleStandard, {356, 18, 70, 17});

    // In the free room below the file name, so that nothing of the page moves.
    label(m_page, QStringLiteral("LabelSiteStyle"), messages::siteStyleLabel(), 9, 461);
    auto* style = named(new QComboBox(m_page), m_form.siteStyle.name());
    style->setGeometry(89, 458, 257, 21);
    bindChoiceBox(style, m_form.siteStyle);
    m_focusOrder.push_back(style);
}

void SettingsPageBuilder::setTabOrder() const {
    for (std::size_t i = 1; i < m_focusOrder.size(); ++i)
        QWidget::setTabOrder(m_focusOrder[i - 1], m_focusOrder[i]);
}

} // namespace

void buildSettingsPage(QWidget* page, MainForm& form) {
    SettingsPageBuilder builder(page, form);
    builder.fontAndColors();
    builder.links();
    builder.subItemsAndPicture();
    builder.fileTitleAndSiteStyle();
    builder.setTabOrder();
}

} // namespace vintrel
