// Generating the page and saving it, on the page "Quelltext".
#include "core/form/tform1.h"

namespace vintrel {

void TForm1::createsource(Control*) {}
void TForm1::ToolButton13Click(Control*) {}

} // namespace vintrel
