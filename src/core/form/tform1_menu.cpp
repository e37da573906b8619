// Menu editing on the page "Menü".
#include "core/form/tform1.h"

namespace vintrel {

void TForm1::menuclick(Control*) {}
void TForm1::felderlehr(Control*) {}
void TForm1::addmenu(Control*) {}
void TForm1::addchildmenu(Control*) {}
void TForm1::editmenu(Control*) {}
void TForm1::delete_(Control*) {}
void TForm1::menuup(Control*) {}
void TForm1::menudown(Control*) {}
void TForm1::Button3Click(Control*) {}
void TForm1::up(int) {}
void TForm1::down(int) {}

} // namespace vintrel
