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
// "Der Pfad "%1" enthält Zeichen, die Vintrel in seinen Dateien nicht speichern kann. Bitte wählen Sie einen
// anderen Namen"
QString pathNotStorable(const QString& path);
// "Ungültige Ebene (%1) für Eintrag "%2""
QString invalidLevel(int level, const QString& entry);
// "'%1' ist kein gültiger Integerwert"
QString notAnInteger(QStringView text);
// "Zu wenig Arbeitsspeicher"
QString outOfMemory();
// "Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben"
QString outputIsProjectFile(const QString& path);
// "Die Seite %1 hat nicht Vintrel geschrieben und wird nicht ersetzt; --force ersetzt sie"
QString pageNotWrittenByVintrel(const QString& path);

// The pre-publish check's findings. An item is named by its quoted name, or by unnamedItem().

// "%1:%2: %3: %4 [%5]", %3 being "Fehler" or "Warnung"
QString findingLine(const QString& file, int line, bool error, const QString& text, const QString& code);
// A finding's kind: "Fehler", "Warnung".
QString errorKind();
QString warningKind();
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
// The check in the window. The button's tooltip "Projekt prüfen"; the list's title "Befunde"; its columns "Art",
// "Ort", "Befund".
QString checkProjectTip();
QString findingsTitle();
QString findingKindColumn();
QString findingPlaceColumn();
QString findingTextColumn();
// The summary: "Keine Befunde", else the errors and the warnings that were found, "1 Fehler, 2 Warnungen",
// "1 Warnung", ...
QString findingsSummary(int errors, int warnings);
// Which page was checked: "Geprüft für die klassische Seite", "Geprüft für die barrierefreie Seite".
QString checkedForPage(bool accessible);
// Why no link was looked up: "Ohne Dateinamen der Seite (Allgemeines) ist offen, wohin relative Links und das
// Hintergrundbild führen: fehlende Dateien werden nicht gemeldet."
QString linksNotLookedUp();
// The place of a finding in the record list or of the background picture: "Satzliste", "Hintergrundbild".
QString recordListPlace();
QString backgroundPicturePlace();

// The preview: the button's tooltip "Vorschau im Browser"; when no browser starts, "Die Vorschau kann nicht
// gezeigt werden: es ließ sich kein Browser starten (%1)." with the preview file's address.
QString previewTip();
QString noBrowser(const QString& address);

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

// A menu read from an HTML page. An item is named as in the check.

// "Die Seite enthält keine Liste mit Links"
QString pageWithoutLinkList();
// "Die Elemente der Seite sind tiefer als %1 Ebenen verschachtelt: sie wird nicht gelesen"
QString pageNestsTooDeep(int levels);
// The fields of an item: "Name", "Link", "Ziel"
QString nameField();
QString linkField();
QString targetField();
// "Eintrag %1: %2 "%3" enthält Zeichen, die Windows-1252 nicht kennt; übernommen als "%4""
QString importedCharacters(const QString& item, const QString& field, const QString& read, const QString& written);
// "Eintrag %1: %2 "%3" enthält ";", das Trennzeichen der Satzliste; übernommen als "%4""
QString importedSemicolon(const QString& item, const QString& field, const QString& read, const QString& written);
// "Einstellung %1 "%2" enthält Zeichen, die Windows-1252 nicht kennt; übernommen als "%3""
QString importedSettingCharacters(const QString& key, const QString& read, const QString& written);
// "Einstellung %1 ist länger als die %2 Zeichen, die die Einstellungsdatei hält; übernommen gekürzt"
QString importedSettingTooLong(const QString& key, qsizetype limit);
// "Einstellung %1 ist %2, mehr als %3; übernommen als %3"
QString importedSizeOutOfRange(const QString& key, int value, int maximum);
// "Eintrag %1 liegt in Ebene %2; übernommen in Ebene %3"
QString importedLevel(const QString& item, int level, int written);
// "Ab hier weicht die Seite von der ab, die Vintrel aus dem gelesenen Menü schreibt"
QString importedPageDiffers();
// "Der Link %1 zeigt nur ein Bild ohne alt-Text; übernommen mit dem Namen "%2""
QString importedPictureLink(const QString& link, const QString& name);
// The entries of the combo box `sitestyle`: "Wie die Website", "Eigene Gestaltung, senkrecht", "Eigene Gestaltung,
// waagerecht"
QString siteStyleAsSite();
// "Menü in Seiten:", the label of the combo box
QString siteStyleLabel();
QString siteStyleOwnVertical();
QString siteStyleOwnHorizontal();
// "Die Kodierung "%1" ist unbekannt; die Seite wurde als Windows-1252 gelesen"
QString unknownEncoding(const QString& label);
// "Das Projekt %1 gibt es schon; --force überschreibt es"
QString projectExists(const QString& path);
// "Die Seite %1 ist eine Datei des Projekts und wird nicht überschrieben"
QString pageIsProjectFile(const QString& path);
// "Wegen der Warnungen wurde kein Projekt geschrieben (--strict)"
QString importStopsAtWarnings();
// The window's report after reading a page with warnings: "Nicht alles ließ sich so übernehmen, wie es in der Seite
// steht:"
QString importWarnings();
// "mit --import nennt -o das Projekt"
QString importNamesProjectByOption();

// vintrel-gen's own texts.

// The help that --help prints and a wrong call follows its reason with: the call, what each mode does, the options
// and the check's codes. The manual page is made from it.
QString genUsage();
// "vintrel-gen VERSION" and a line break
QString genVersion();
// "vintrel-gen: %1" and a line break, before the help, for a wrong call
QString genWrongUsage(const QString& reason);
// The reasons: "%1 ist mehrfach angegeben", "%1 braucht einen Dateinamen", "%1 braucht einen Ordner",
// "unbekannte Option %1", "mehr als ein Projekt angegeben", "kein Projekt angegeben", "%1 gilt nur mit %2",
// "%1 und %2 schließen einander aus", "%1 schreibt nicht auf die Standardausgabe"
QString optionTwice(const QString& option);
QString optionNeedsFileName(const QString& option);
QString optionNeedsFolder(const QString& option);
QString unknownOption(const QString& option);
QString moreThanOneProject();
QString noProject();
QString optionOnlyWith(const QString& option, const QString& other);
QString optionsExcludeEachOther(const QString& option, const QString& other);
QString notToStandardOutput(const QString& option);

// Taking over a site: its menu read from all its pages, the old copies marked.

// "Die Seiten der Website teilen keinen Block von Links; das Menü einer einzelnen Seite übernimmt --import SEITE
// (im Fenster: Menü aus einer Seite übernehmen)"
QString siteWithoutSharedMenu();
// "Das Lesen der Website wurde abgebrochen"
QString readingCancelled();
// "Das Menü dieser Seite weicht ab: %1"; its parts "fehlt: %1", "zusätzlich: %1", "anderer Link: %1 → %2"
QString menuDiffers(const QString& parts);
QString menuLacks(const QString& names);
QString menuAdds(const QString& names);
QString menuOtherLink(const QString& name, const QString& place);
// "Menü mit %1 Punkten aus %2 von %3 Seiten übernommen; %4 Seiten weichen ab; %5 Seiten ohne Menü"
QString siteImportSummary(int items, int carrying, int pages, int differing, int without);
// A line a page after marking: "%1: markiert", "%1: schon markiert", "%1: ohne Menü"; in a run that stopped,
// "%1: nicht markiert"
QString pageMarked(const QString& page);
QString pageAlreadyMarked(const QString& page);
QString pageWithoutMenu(const QString& page);
QString pageNotMarked(const QString& page);
// "Seite hat sich seit dem Lesen geändert"
QString pageChangedSinceRead();
// "Die Stelle des Menüs ließ sich in den Bytes der Seite nicht finden"
QString menuPlaceNotFound();
// "%1 braucht einen Ordner, wenn %2 angegeben ist"
QString optionNeedsSite(const QString& option, const QString& other);
// The window: the tooltip "Website übernehmen", the
// question after reading with its answers "Übernehmen und markieren", "Nur übernehmen", "Abbrechen", the progress
// "Seiten lesen …" / "Menü in Seiten einsetzen …" with "Abbrechen".
QString takeOverSiteHint();
QString takeOverAndMark();
QString takeOverOnly();
QString readingPagesProgress();
QString updatingPagesProgress();
// "Das Einsetzen des Menüs wurde abgebrochen"
QString updatingCancelled();
// "Menü: %1 Punkte (%2)\nAus %3 von %4 Seiten; %5 weichen ab, %6 ohne Menü"; the first 20 differing pages follow,
// then "und %1 weitere"
QString takeOverFound(const QString& items, int itemCount, int carrying, int pages, int differing, int without);
// The report after marking: "Seiten markiert:"
QString markReport();
// The window's own question before a file is replaced: "%1 existiert bereits. Soll sie ersetzt werden?", %1 the file's
// path; the answers "Ersetzen" and "Abbrechen".
QString fileExistsQuestion(const QString& path);
QString replaceAnswer();
// The menu's look and the mends of a site's run.

// The hidden part of the button after a link that has a block of its own: "Untermenü zu" before the item's name.
QString subMenuOf();
// A run whose error stopped it: "%1: nicht geändert" for a page it would have changed.
QString pageNotChanged(const QString& page);
// "Die Marken stehen nicht im <body> der Seite (im Kopf oder in einem <frameset>)"
QString markersOutsideBody();
// The window's report after errors: "%1 Seiten nicht geändert, %2 unverändert, %3 ohne Marke."
QString siteSummaryStopped(int notChanged, int unchanged, int withoutMarkers);
// The window's list of pages without markers: "Ohne Marke:" and, past the first ones, "und %1 weitere"
QString pagesWithoutMarkers();
QString andMore(int count);
// "Die Seite gibt die Kodierung "%1" an, ihre Bytes sind aber %2; sie wurde als %1 gelesen"
QString encodingMismatch(const QString& declared, const QString& fits);

// The window's own texts: the application's title, the pages' tabs, the tool buttons' tooltips, the captions of
// labels, boxes and buttons, and the file dialogs' filters (each "description|patterns", pairs joined by "|").

// "Vintrel"
QString applicationTitle();
// The screen font list's first entry: "Default"
QString defaultFont();
// The pages' tabs: "Menü" (also the caption of the menu's group box), "Allgemeines", "Quelltext", "Debug"
QString menuCaption();
QString settingsPageCaption();
QString sourcePageCaption();
QString debugPageCaption();
// The main tool bar: "Neu (Strg+N)", "Datei laden (Strg+O)", "datei speichern (Strg+S)", "Programm beenden
// (Strg+Q)", "Menü aus HTML-Seite übernehmen"
QString newProjectTip();
QString loadProjectTip();
QString saveProjectTip();
QString exitTip();
QString importPageTip();
// The page "Menü": "Neuen Menüpunkt", "Neuen Untermenüpunkt", "Menupunkt ändern", "Menüpunkt löschen (Entf)",
// "nach oben (Alt+Pfeil oben)", "nach unten (Alt+Pfeil unten)"; the fields' labels are nameField() and linkField()
// and "Targetframe"; the link's button "Durschsuchen"
QString addItemTip();
QString addSubItemTip();
QString changeItemTip();
QString deleteItemTip();
QString moveUpTip();
QString moveDownTip();
QString targetFrameLabel();
QString browseLinkCaption();
// The page "Allgemeines": the group boxes "Schrift", "Farben", "Links", "Unterpunkte", "Hintergrundbild"
// (backgroundPicturePlace()), "Dateiname", "Titel"; the labels "Schrift:", "Alternativ-Schrift:", "Schriftgröße:",
// "px", "Hintergrund:", "Link:", "besuchter Link:", "aktiver Link:", "Hover-Link:", "Schriftgröße", "Randabstand",
// "Dateiname:", "Titel:"; the check boxes "Standard", "unterstrichen"; the buttons "Durchsuchen"
QString fontBoxCaption();
QString colorsBoxCaption();
QString linksBoxCaption();
QString subItemsBoxCaption();
QString outputFileBoxCaption();
QString titleBoxCaption();
QString fontLabel();
QString alternativeFontLabel();
QString fontSizeLabel();
QString pixelsLabel();
QString backgroundColorLabel();
QString linkLabel();
QString visitedLinkLabel();
QString activeLinkLabel();
QString hoverLinkLabel();
QString subItemFontSizeLabel();
QString subItemLeftMarginLabel();
QString outputFileLabel();
QString titleLabel();
QString standardCaption();
QString underlinedCaption();
QString browseCaption();
// The page "Quelltext": "Quelltext erstellen", "Speichere Quelltext", "Barrierefreie Seite erstellen", "Menü in
// Seiten einsetzen"
QString createSourceTip();
QString saveSourceTip();
QString createAccessibleSourceTip();
QString insertIntoPagesTip();
// The file dialogs' filters: the picture "GIF (*.gif)|*.gif|JPEG (*.jpg, *.jpeg)|*.jpg;*.jpeg"; a page to write or
// to read "HTML (*.htm, *.html)|*.htm;*.html"; a page to link "HTML (*.htm, *html)|*.htm; *.html" as it always
// read; the project to open "Vintrel File (*.vtf)|*.vtf" and to save "Vintrel File (*.vtf)|*.vtf;"
QString pictureFilter();
QString pageFilter();
QString linkFilter();
QString openProjectFilter();
QString saveProjectFilter();

} // namespace vintrel::messages
