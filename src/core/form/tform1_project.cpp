// New, Load and Save of the project file set.
#include "core/form/tform1.h"

namespace vintrel {

void TForm1::ToolButton17Click(Control*) {}
void TForm1::ToolButton15Click(Control*) {}
void TForm1::ToolButton16Click(Control*) {}

} // namespace vintrel
