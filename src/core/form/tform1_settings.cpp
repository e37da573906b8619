// Page settings on the page "Allgemeines" and their couplings.
#include "core/form/tform1.h"

namespace vintrel {

void TForm1::fontsettchange(Control*) {}
void TForm1::Panel1Click(Control*) {}
void TForm1::Panel2Click(Control*) {}
void TForm1::Panel3Click(Control*) {}
void TForm1::Panel4Click(Control*) {}
void TForm1::Panel5Click(Control*) {}
void TForm1::Panel6Click(Control*) {}
void TForm1::linkunderline(Control*) {}
void TForm1::vlinkunderline(Control*) {}
void TForm1::alinkunderline(Control*) {}
void TForm1::hoverunderline(Control*) {}
void TForm1::ufontsizeChange(Control*) {}
void TForm1::upointstandardClick(Control*) {}
void TForm1::picfileChange(Control*) {}
void TForm1::picstandardClick(Control*) {}
void TForm1::titlenameChange(Control*) {}
void TForm1::Button1Click(Control*) {}
void TForm1::Button2Click(Control*) {}

} // namespace vintrel
