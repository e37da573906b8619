// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Every text the program shows a user, each written once. The window shows them in its message boxes,
// vintrel-gen prints them on stderr.
namespace vintrel::messages {

// "Ungültiger Index"
QString invalidIndex();
// "Listenindex überschreitet das Maximum (%1)"
QString listIndexOutOfBounds(qint64 index);
// "Datei %1 kann nicht geöffnet werden"
QString cannotOpen(const QString& path);
// "Datei %1 kann nicht erstellt werden"
QString cannotCreate(const QString& path);
// "nach %1 kann nicht geschrieben werden"
QString cannotWriteTo(const QString& path);
// "Stream-Write-Fehler"
QString streamWriteError();
// "Dateiname wurde nicht angegeben."
QString noFileName();
// "Ungültige Ebene (%1) für Eintrag "%2""
QString invalidLevel(int level, const QString& entry);
// "'%1' ist kein gültiger Integerwert"
QString notAnInteger(QStringView text);
// "Zu wenig Arbeitsspeicher"
QString outOfMemory();
// "Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben"
QString outputIsProjectFile(const QString& path);

// The pre-publish check's findings. An item is named by its quoted name, or by unnamedItem().

// "%1:%2: %3: %4 [%5]", %3 being "Fehler" or "Warnung"
QString findingLine(const QString& file, int line, bool error, const QString& text, const QString& code);
// "(ohne Namen)"
QString unnamedItem();
// "Eintrag %1 hat keinen Link"
QString linkEmpty(const QString& item);
// "Eintrag %1: Link %2 führt Code aus (javascript: oder data:)"
QString linkRunsCode(const QString& item, const QString& link);
// "Eintrag %1: Link %2 führt zu einem Ordner ohne index.htm oder index.html (%3)"
QString linkToFolderWithoutIndex(const QString& item, const QString& link, const QString& path);
// "Eintrag %1: Link %2 führt zu keiner vorhandenen Datei (%3)"
QString linkToNoFile(const QString& item, const QString& link, const QString& path);
// "Hintergrundbild "%1" führt zu keiner vorhandenen Datei (%2)"
QString pictureToNoFile(const QString& picture, const QString& path);
// "Textfarbe"
QString textColorLabel();
// "Linkfarbe"
QString linkColorLabel();
// "Farbe besuchter Links"
QString visitedLinkColorLabel();
// "Farbe unter dem Mauszeiger"
QString hoverLinkColorLabel();
// "Hintergrundfarbe #%1"
QString onBackgroundColor(const QString& hexColor);
// "weißem Hintergrund (Vorgabe des Browsers)"
QString onBrowserBackground();
// "%1 #%2 auf %3: Kontrast %4:1, weniger als die nötigen 4,5:1"
QString lowContrast(const QString& label, const QString& hexColor, const QString& background, const QString& ratio);
// "Die Satzliste hat %1 Zeilen, das Menü nur %2 Einträge: die Seite bricht vor dieser Zeile ab"
QString recordsBeyondMenu(int records, int items);
// "Eintrag "%1" hat keine Zeile in der Satzliste (%2 Zeilen für %3 Einträge)"
QString itemWithoutRecord(const QString& text, int records, int items);
// "Eintrag ohne Namen: sein Link %1 hat keinen Text"
QString nameEmpty(const QString& link);
// "Eintrag %1 mit Untereinträgen: "%" im Namen bricht das Auf- und Zuklappen"
QString nameBreaksToggle(const QString& item);
// "Eintrag %1 mit Untereinträgen heißt wie der in Zeile %2: beide Blöcke bekommen dieselbe id"
QString nameDuplicate(const QString& item, int firstLine);
// "Eintrag "%1" liegt in Ebene %2, unter einem Untereintrag: die Seite zeigt ihn als Untereintrag"
QString levelThree(const QString& text, int level);

// The menu in a site's pages. A page is named by its path in the site, before the text.

// "%1: geändert", "%1: unverändert", "%1: ohne Marke"
QString pageChanged(const QString& page);
QString pageUnchanged(const QString& page);
QString pageWithoutMarkers(const QString& page);
// "%1: Fehler: %2"
QString pageError(const QString& page, const QString& text);
// "Endmarke ohne Anfangsmarke"
QString endMarkerWithoutStart();
// "Anfangsmarke ohne Endmarke"
QString startMarkerWithoutEnd();
// "zwei Anfangsmarken"
QString twoStartMarkers();
// "Endmarke vor der Anfangsmarke"
QString endMarkerBeforeStart();
// "Seite ist schreibgeschützt"
QString pageReadOnly();
// "Datei kann nicht gelesen werden"
QString fileUnreadable();
// "Datei kann nicht geschrieben werden"
QString fileUnwritable();
// "Ordner kann nicht gelesen werden"
QString folderUnreadable();
// "Ordner %1 gibt es nicht"
QString noSuchFolder(const QString& path);
// The window's report: "%1 Seiten geändert, %2 unverändert, %3 ohne Marke." and, after errors,
// "Wegen der Fehler wurde keine Seite geändert:"
QString siteSummary(int changed, int unchanged, int withoutMarkers);
QString siteNothingChanged();
// "In keiner Seite unter %1 steht die Marke <!-- vintrel-menu -->."
QString siteWithoutPages(const QString& folder);
// The folder dialog's title: "Ordner der Website wählen"
QString chooseSiteFolder();

// Closing with unsaved changes: "Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?" with the
// answers "Speichern", "Verwerfen", "Abbrechen".
QString saveChangesQuestion();
QString saveAnswer();
QString discardAnswer();
QString cancelAnswer();
// At start, for a recovery copy left by a window that ended badly: "Vintrel wurde nicht ordnungsgemäß beendet.
// Sollen die nicht gespeicherten Änderungen an %1 wiederhergestellt werden?", %1 the project's file or "einem neuen
// Projekt"; the answers "Wiederherstellen" and "Verwerfen".
QString recoveryQuestion(const QString& projectFile);
QString restoreAnswer();
// The find bar under a text area: the search field's "Suchen", the hints "Weitersuchen (F3)" and "Rückwärts suchen
// (Umschalt+F3)", the check box "Groß/klein" with its hint "Groß- und Kleinschreibung beachten", the hint
// "Schließen (Esc)".
QString findField();
QString findNextHint();
QString findPreviousHint();
QString matchCaseCaption();
QString matchCaseHint();
QString closeFindHint();
// The window's title: "Vintrel[*]" without a file, "%1[*] – Vintrel" with one ("[*]" is where the modified mark goes).
QString windowTitle(const QString& fileName, const QString& caption);

} // namespace vintrel::messages
