// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/site/markers.h"
#include "core/site/sitemenu.h"

#include <QByteArrayView>
#include <QString>

namespace vintrel {

// The error a page's faulty marker pair is reported with.
QString markerProblemText(MarkerProblem problem);

// A page as far as the markers go: where they are, in code units of the page, and how the menu is written between
// them.
struct MarkedPage {
    MarkerScan scan;
    // The pair around a section's own navigation, where the page has one.
    MarkerScan submenu;
    PageLayout layout;
    // Bytes a code unit takes.
    qsizetype unit = 1;
};

// `submenu`: whether the submenu pair is looked for too.
MarkedPage markedPage(QByteArrayView bytes, bool submenu);

// Whether both markers of a pair stand in the page's <body> as a browser builds it, where the menu cannot break the
// page.
bool markersInBody(QByteArrayView bytes, const MarkedPage& page, bool submenu = false);

// The text between a pair's markers, decoded as far as its markup goes (its tags are ASCII in every encoding).
QString copyBetween(QByteArrayView bytes, const MarkerScan& pair, PageCharset charset);

} // namespace vintrel
