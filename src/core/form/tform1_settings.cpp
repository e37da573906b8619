// Page settings on the page "Allgemeines" and their couplings.
//
// Flags are set through setChecked, never assigned behind the control's back: a real change runs the
// flag's own click handler at once, and the sub-item and picture couplings rely on that nesting.
#include "core/form/tform1.h"
#include "core/menu/relativeref.h"

namespace vintrel {

namespace {

// OK takes the colour and clears the flag even when the colour is the same; Cancel leaves both.
void chooseColor(ColorDialog& dialog, ColorSwatch& swatch, CheckBox& flag) {
    dialog.setColor(swatch.color());
    if (!dialog.execute())
        return;
    swatch.setColor(dialog.color());
    flag.setChecked(false);
}

bool bothZero(const SpinBox& size, const SpinBox& margin) { return size.value() == 0 && margin.value() == 0; }

} // namespace

void TForm1::fontsettchange(Control*) { fontstandard.setChecked(false); }

void TForm1::titlenameChange(Control*) { titlestandard.setChecked(false); }

void TForm1::linkunderline(Control*) { linkstandard.setChecked(false); }
void TForm1::vlinkunderline(Control*) { vlinkstandard.setChecked(false); }
void TForm1::alinkunderline(Control*) { alinkstandard.setChecked(false); }
void TForm1::hoverunderline(Control*) { hoverstandard.setChecked(false); }

void TForm1::Panel1Click(Control*) { chooseColor(ColorDialog1, Panel1, fontColorstandard); }
void TForm1::Panel2Click(Control*) { chooseColor(ColorDialog1, Panel2, bgroundstandard); }
void TForm1::Panel3Click(Control*) { chooseColor(ColorDialog1, Panel3, linkstandard); }
void TForm1::Panel4Click(Control*) { chooseColor(ColorDialog1, Panel4, vlinkstandard); }
void TForm1::Panel5Click(Control*) { chooseColor(ColorDialog1, Panel5, alinkstandard); }
void TForm1::Panel6Click(Control*) { chooseColor(ColorDialog1, Panel6, hoverstandard); }

void TForm1::ufontsizeChange(Control*) { upointstandard.setChecked(bothZero(ufontsize, leftmar)); }

void TForm1::upointstandardClick(Control*) {
    // With no size and no margin there is nothing to write, so the flag cannot be taken off.
    if (bothZero(ufontsize, leftmar))
        upointstandard.setChecked(true);
}

void TForm1::picfileChange(Control*) { picstandard.setChecked(picfile.text().isEmpty()); }

void TForm1::picstandardClick(Control*) {
    if (picfile.text().isEmpty())
        picstandard.setChecked(true);
}

void TForm1::Button1Click(Control*) {
    if (!OpenDialog1.execute())
        return;
    // Setting the same reference again changes nothing, so a flag the user checked stays checked.
    picfile.setText(relativeReference(filename.text(), OpenDialog1.fileName(), PathStyle::Native));
}

void TForm1::Button2Click(Control*) {
    // Earlier references to pictures and links stay as they were chosen.
    if (SaveDialog1.execute())
        filename.setText(SaveDialog1.fileName());
}

} // namespace vintrel
