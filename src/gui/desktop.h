// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "form/preview.h"

namespace vintrel {

// Addresses open in the desktop's program for them: a page in the default browser.
class DesktopUrlHandler final : public UrlHandler {
public:
    bool openUrl(const QUrl& url) override;
};

// Ties the running program to its installed desktop entry and gives every window the program's icon.
void setUpDesktopIdentity();

} // namespace vintrel
