// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace vintrel {

class MainForm;

// The page "Allgemeines": every control of the page settings as a widget at its place, bound to its model, in the
// design's focus order.
void buildSettingsPage(QWidget* page, MainForm& form);

} // namespace vintrel
