// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vintrel::messages {

// Supplies the German wording that the program shows or prints: errors, findings of the check,
// import warnings, window captions and the command line help. The functions share no state, so
// they can be called in any order, and they build a QString from their arguments alone. Callers
// decide when a message applies; paths, levels and limits are not tested here. Inserted text is
// filled in by one QString::arg call or joined with +, so a percent sign in a file name or menu
// text is not taken for a place marker. Small texts such as errorKind feed larger ones such as
// findingLine.
QString invalidIndex() { return u"Ungültiger Index"_s; }
// Takes a 64-bit index, so that a position from a Qt container (qsizetype) is printed in full
// instead of being narrowed to int.
QString listIndexOutOfBounds(qint64 index) { return u"Listenindex überschreitet das Maximum (%1)"_s.arg(index); }
QString cannotOpen(const QString& path) { return u"Datei %1 kann nicht geöffnet werden"_s.arg(path); }
QString cannotCreate(const QString& path) { return u"Datei %1 kann nicht erstellt werden"_s.arg(path); }
QString cannotWriteTo(const QString& path) { return u"nach %1 kann nicht geschrieben werden"_s.arg(path); }
QString streamWriteError() { return u"Stream-Write-Fehler"_s; }
QString noFileName() { return u"Dateiname wurde nicht angegeben."_s; }
QString pathNotStorable(const QString& path) {
    return u"Der Pfad \"%1\" enthält Zeichen, die Vintrel in seinen Dateien nicht speichern kann. Bitte wählen Sie "
           u"einen anderen Namen"_s.arg(path);
}
// The level is made a string first so that one arg() call fills both markers. That call does not
// look again at what it has inserted, so an entry named "50%1" appears as it is.
QString invalidLevel(int level, const QString& entry) {
    return u"Ungültige Ebene (%1) für Eintrag \"%2\""_s.arg(QString::number(level), entry);
}
// toString() copies the characters, so the result does not depend on the buffer behind the view.
// "12a" gives '12a' ist kein gültiger Integerwert, with the single quotes as part of the message.
QString notAnInteger(QStringView text) { return u'\'' + text.toString() + u"' ist kein gültiger Integerwert"_s; }
QString outOfMemory() { return u"Zu wenig Arbeitsspeicher"_s; }
// Refuses an output path that would hit one of the project's own files. pageIsProjectFile says the
// same of a page; neither text offers --force, unlike projectExists and pageNotWrittenByVintrel.
QString outputIsProjectFile(const QString& path) {
    return u"Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben"_s.arg(path);
}

// Gives the line format that genUsage documents as "DATEI:ZEILE: Fehler: TEXT [code]", without a
// newline, so the caller ends the line. For a.vtf, 12, true, "Text" and "link-missing" the result
// is "a.vtf:12: Fehler: Text [link-missing]". A change of the separators here has to be made in
// the help as well.
QString findingLine(const QString& file, int line, bool error, const QString& text, const QString& code) {
    // Joined in one buffer rather than filled in: a long report is a hundred thousand of these lines.
    const QString number = QString::number(line);
    const QString kind = error ? errorKind() : warningKind();
    QString joined;
    // The 8 is the length of the fixed characters: ":" (1), ": " twice (4), " [" (2) and "]" (1).
    // In the example above that is 5 + 2 + 6 + 4 + 12 + 8 = 37, the exact length, so the appends
    // need no second allocation. Adjust the number together with the separators.
    joined.reserve(file.size() + number.size() + kind.size() + text.size() + code.size() + 8);
    joined.append(file).append(u':').append(number).append(u": ").append(kind).append(u": ").append(text);
    joined.append(u" [").append(code).append(u']');
    return joined;
}
// findingLine prints this word and genUsage shows it in the documented format. pageError and
// findingsSummary write the word out themselves, so a new wording has to be carried into those
// places by hand.
QString errorKind() { return u"Fehler"_s; }
QString warningKind() { return u"Warnung"_s; }
// Stands where a message expects an item but there is no name to show: linkEmpty(unnamedItem())
// reads "Eintrag (ohne Namen) hat keinen Link".
QString unnamedItem() { return u"(ohne Namen)"_s; }
// Functions with a parameter called item insert it without quotation marks, while those that take
// the entry's text, such as levelThree and itemWithoutRecord, put the marks round it themselves. A
// name that should appear quoted here therefore has to arrive with its quotes.
QString linkEmpty(const QString& item) { return u"Eintrag %1 hat keinen Link"_s.arg(item); }
// The two schemes are fixed words in the text and do not come from the link. If the check behind
// this message comes to cover another scheme, this sentence and the link-unsafe entry in genUsage
// both need it.
QString linkRunsCode(const QString& item, const QString& link) {
    return u"Eintrag %1: Link %2 führt Code aus (javascript: oder data:)"_s.arg(item, link);
}
// link is shown as the item has it and path, in brackets, is the place it leads to, so the reader
// can see how a relative link was resolved. linkToNoFile uses the same order of arguments; all
// three are strings, so the compiler does not notice a swap.
QString linkToFolderWithoutIndex(const QString& item, const QString& link, const QString& path) {
    return u"Eintrag %1: Link %2 führt zu einem Ordner ohne index.htm oder index.html (%3)"_s.arg(item, link, path);
}
QString linkToNoFile(const QString& item, const QString& link, const QString& path) {
    return u"Eintrag %1: Link %2 führt zu keiner vorhandenen Datei (%3)"_s.arg(item, link, path);
}
QString pictureToNoFile(const QString& picture, const QString& path) {
    return u"Hintergrundbild \"%1\" führt zu keiner vorhandenen Datei (%2)"_s.arg(picture, path);
}
// This and the three labels after it are nouns that can open the sentence of lowContrast, directly
// before the "#" and the colour.
QString textColorLabel() { return u"Textfarbe"_s; }
QString linkColorLabel() { return u"Linkfarbe"_s; }
QString visitedLinkColorLabel() { return u"Farbe besuchter Links"_s; }
QString hoverLinkColorLabel() { return u"Farbe unter dem Mauszeiger"_s; }
// Adds the "#" itself, so hexColor comes without one. The phrase is worded to follow the "auf" in
// lowContrast, as is onBrowserBackground, which serves when there is no colour value to name.
QString onBackgroundColor(const QString& hexColor) { return u"Hintergrundfarbe #%1"_s.arg(hexColor); }
QString onBrowserBackground() { return u"weißem Hintergrund (Vorgabe des Browsers)"_s; }
// The ratio comes as finished text, so rounding and the decimal comma are up to the caller.
// "Textfarbe", "777777", onBackgroundColor("FFFFFF") and "4,48" give "Textfarbe #777777 auf
// Hintergrundfarbe #FFFFFF: Kontrast 4,48:1, weniger als die nötigen 4,5:1". The limit of 4,5 is
// written into this sentence and into genUsage, so a different limit in the check means changing
// both.
QString lowContrast(const QString& label, const QString& hexColor, const QString& background, const QString& ratio) {
    return u"%1 #%2 auf %3: Kontrast %4:1, weniger als die nötigen 4,5:1"_s.arg(label, hexColor, background, ratio);
}
// For a record list longer than the menu, say 7 records for 5 items. The opposite case, fewer
// records than items, has itemWithoutRecord, which names an entry left without a line. Both take
// records before items, and neither compares the two numbers.
QString recordsBeyondMenu(int records, int items) {
    return u"Die Satzliste hat %1 Zeilen, das Menü nur %2 Einträge: die Seite bricht vor dieser Zeile ab"_s.arg(
        QString::number(records), QString::number(items));
}
QString itemWithoutRecord(const QString& text, int records, int items) {
    return u"Eintrag \"%1\" hat keine Zeile in der Satzliste (%2 Zeilen für %3 Einträge)"_s.arg(
        text, QString::number(records), QString::number(items));
}
QString nameEmpty(const QString& link) { return u"Eintrag ohne Namen: sein Link %1 hat keinen Text"_s.arg(link); }
// The bare percent sign is followed by a quotation mark and not by a digit, so arg() leaves it
// alone and fills just %1. The sign must not be doubled as in printf, since arg() would then show
// both.
QString nameBreaksToggle(const QString& item) {
    return u"Eintrag %1 mit Untereinträgen: \"%\" im Namen bricht das Auf- und Zuklappen"_s.arg(item);
}
// firstLine is the line of the earlier item with the same name. The line of the item being
// reported is not in this text; findingLine puts it in front, so the reader gets both places.
QString nameDuplicate(const QString& item, int firstLine) {
    return u"Eintrag %1 mit Untereinträgen heißt wie der in Zeile %2: beide Blöcke bekommen dieselbe id"_s.arg(
        item, QString::number(firstLine));
}
QString levelThree(const QString& text, int level) {
    return u"Eintrag \"%1\" liegt in Ebene %2, unter einem Untereintrag: die Seite zeigt ihn als Untereintrag"_s.arg(
        text, QString::number(level));
}

// This and the next two texts are the status lines that genUsage lists for --into, such as "SEITE:
// geändert". Scripts may read them from standard output, so the wording and the help have to stay
// the same. The page name is joined with + and needs no place marker.
QString pageChanged(const QString& page) { return page + u": geändert"_s; }
QString pageUnchanged(const QString& page) { return page + u": unverändert"_s; }
QString pageWithoutMarkers(const QString& page) { return page + u": ohne Marke"_s; }
// The same shape as the status lines, with the reason behind "Fehler: ". The short texts that
// follow, such as twoStartMarkers, fit as that reason: "a.htm: Fehler: zwei Anfangsmarken".
QString pageError(const QString& page, const QString& text) { return page + u": Fehler: "_s + text; }
QString endMarkerWithoutStart() { return u"Endmarke ohne Anfangsmarke"_s; }
QString startMarkerWithoutEnd() { return u"Anfangsmarke ohne Endmarke"_s; }
QString twoStartMarkers() { return u"zwei Anfangsmarken"_s; }
QString endMarkerBeforeStart() { return u"Endmarke vor der Anfangsmarke"_s; }
QString pageReadOnly() { return u"Seite ist schreibgeschützt"_s; }
QString fileUnreadable() { return u"Datei kann nicht gelesen werden"_s; }
QString fileUnwritable() { return u"Datei kann nicht geschrieben werden"_s; }
QString folderUnreadable() { return u"Ordner kann nicht gelesen werden"_s; }
QString noSuchFolder(const QString& path) { return u"Ordner %1 gibt es nicht"_s.arg(path); }
// The three counts are all int, so a mixed-up order compiles and reports wrong numbers. 3, 10 and
// 2 give "3 Seiten geändert, 10 unverändert, 2 ohne Marke."
QString siteSummary(int changed, int unchanged, int withoutMarkers) {
    return u"%1 Seiten geändert, %2 unverändert, %3 ohne Marke."_s.arg(
        QString::number(changed), QString::number(unchanged), QString::number(withoutMarkers));
}
// Ends in a colon because the errors are meant to follow it. importWarnings, markReport and
// pagesWithoutMarkers are headings of the same kind.
QString siteNothingChanged() { return u"Wegen der Fehler wurde keine Seite geändert:"_s; }
// Spells out the opening marker so that the user can copy it into a page. The same marker stands
// in genUsage; both must match what the search for markers accepts.
QString siteWithoutPages(const QString& folder) {
    return u"In keiner Seite unter %1 steht die Marke <!-- vintrel-menu -->."_s.arg(folder);
}
QString chooseSiteFolder() { return u"Ordner der Website wählen"_s; }

QString saveChangesQuestion() { return u"Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?"_s; }
QString saveAnswer() { return u"Speichern"_s; }
QString discardAnswer() { return u"Verwerfen"_s; }
QString cancelAnswer() { return u"Abbrechen"_s; }
// An empty projectFile means a project that has no file yet. The words put in its place are in the
// case that "Änderungen an" asks for, so the sentence reads "... Änderungen an einem neuen Projekt
// wiederhergestellt werden?".
QString recoveryQuestion(const QString& projectFile) {
    return u"Vintrel wurde nicht ordnungsgemäß beendet. Sollen die nicht gespeicherten Änderungen an %1 "
           u"wiederhergestellt werden?"_s.arg(projectFile.isEmpty() ? u"einem neuen Projekt"_s : projectFile);
}
QString restoreAnswer() { return u"Wiederherstellen"_s; }
QString findField() { return u"Suchen"_s; }
// The key is just part of the text, here as in the other hints and tips with a key in brackets.
// Nothing in these functions binds it, so a changed shortcut has to be changed in the wording too.
QString findNextHint() { return u"Weitersuchen (F3)"_s; }
QString findPreviousHint() { return u"Rückwärts suchen (Umschalt+F3)"_s; }
QString matchCaseCaption() { return u"Groß/klein"_s; }
QString matchCaseHint() { return u"Groß- und Kleinschreibung beachten"_s; }
QString closeFindHint() { return u"Schließen (Esc)"_s; }
// "[*]" is the place where Qt shows the mark for unsaved changes once the window is set as
// modified; without it in the title, setWindowModified(true) has nowhere to put the mark. An empty
// fileName gives "Vintrel[*]" for the caption "Vintrel", and "menu.vtf" gives "menu.vtf[*] –
// Vintrel".
QString windowTitle(const QString& fileName, const QString& caption) {
    return fileName.isEmpty() ? caption + u"[*]"_s : fileName + u"[*] \u2013 "_s + caption;
}

QString pageWithoutLinkList() { return u"Die Seite enthält keine Liste mit Links"_s; }
QString pageNestsTooDeep(int levels) {
    return u"Die Elemente der Seite sind tiefer als %1 Ebenen verschachtelt: sie wird nicht gelesen"_s.arg(levels);
}
// This and the next two name the part of an item that was altered and fit the field argument of
// importedCharacters and importedSemicolon.
QString nameField() { return u"Name"_s; }
QString linkField() { return u"Link"_s; }
QString targetField() { return u"Ziel"_s; }
// read is the text as the page has it, written the text that goes into the project, so the user
// can compare them. genUsage describes the replacement for an unknown character as "?"; the
// replacing itself is done before this call.
QString importedCharacters(const QString& item, const QString& field, const QString& read, const QString& written) {
    return u"Eintrag %1: %2 \"%3\" enthält Zeichen, die Windows-1252 nicht kennt; übernommen als \"%4\""_s.arg(
        item, field, read, written);
}
// The single arg() call matters here, because links often hold percent codes. Filled in one after
// another, a link read as "a%3Bb;c" would bring a new "%3" into the text; the next call replaces
// the lowest marker, so written would land inside the link and %4 would stay unfilled.
QString importedSemicolon(const QString& item, const QString& field, const QString& read, const QString& written) {
    return u"Eintrag %1: %2 \"%3\" enthält \";\", das Trennzeichen der Satzliste; übernommen als \"%4\""_s.arg(
        item, field, read, written);
}
QString importedSettingCharacters(const QString& key, const QString& read, const QString& written) {
    return u"Einstellung %1 \"%2\" enthält Zeichen, die Windows-1252 nicht kennt; übernommen als \"%3\""_s.arg(
        key, read, written);
}
// The limit comes from the caller, but genUsage states it as 1023 characters under
// setting-too-long. If the limit changes, the help does not follow by itself.
QString importedSettingTooLong(const QString& key, qsizetype limit) {
    return u"Einstellung %1 ist länger als die %2 Zeichen, die die Einstellungsdatei hält; übernommen gekürzt"_s.arg(
        key, QString::number(limit));
}
// %3 stands twice in the text and arg() replaces both, since the value taken over is the maximum
// itself. A value of 150 with a maximum of 100 reads "... ist 150, mehr als 100; übernommen als
// 100". A caller that stored something other than the maximum would need another message.
QString importedSizeOutOfRange(const QString& key, int value, int maximum) {
    return u"Einstellung %1 ist %2, mehr als %3; übernommen als %3"_s.arg(key, QString::number(value),
                                                                          QString::number(maximum));
}
// level is the depth found in the page and written the depth stored in the project. By the help's
// entry level-four, items below the third level are taken over into the third, for example level 5
// into 3.
QString importedLevel(const QString& item, int level, int written) {
    return u"Eintrag %1 liegt in Ebene %2; übernommen in Ebene %3"_s.arg(item, QString::number(level),
                                                                         QString::number(written));
}
// "Ab hier" points at a place that the text does not contain, so the message makes sense only
// beside a line number, as findingLine gives it.
QString importedPageDiffers() {
    return u"Ab hier weicht die Seite von der ab, die Vintrel aus dem gelesenen Menü schreibt"_s;
}
QString importedPictureLink(const QString& link, const QString& name) {
    return u"Der Link %1 zeigt nur ein Bild ohne alt-Text; übernommen mit dem Namen \"%2\""_s.arg(link, name);
}
QString siteStyleAsSite() { return u"Wie die Website"_s; }
// Label for the choice between siteStyleAsSite and the two texts below it, siteStyleOwnVertical
// and siteStyleOwnHorizontal.
QString siteStyleLabel() { return u"Menü in Seiten:"_s; }
QString siteStyleOwnVertical() { return u"Eigene Gestaltung, senkrecht"_s; }
QString siteStyleOwnHorizontal() { return u"Eigene Gestaltung, waagerecht"_s; }
// For a label that is not known: the page is read as Windows-1252 instead. encodingMismatch covers
// the other case, a known encoding that the bytes do not fit, where the declared one is still
// used.
QString unknownEncoding(const QString& label) {
    return u"Die Kodierung \"%1\" ist unbekannt; die Seite wurde als Windows-1252 gelesen"_s.arg(label);
}
QString projectExists(const QString& path) {
    return u"Das Projekt %1 gibt es schon; --force überschreibt es"_s.arg(path);
}
QString pageIsProjectFile(const QString& path) {
    return u"Die Seite %1 ist eine Datei des Projekts und wird nicht überschrieben"_s.arg(path);
}
// Names --force as the way to replace the page all the same, as projectExists does for a project.
// The option's entry in genUsage describes both uses, so the three texts belong together.
QString pageNotWrittenByVintrel(const QString& path) {
    return u"Die Seite %1 hat nicht Vintrel geschrieben und wird nicht ersetzt; --force ersetzt sie"_s.arg(path);
}
QString importStopsAtWarnings() { return u"Wegen der Warnungen wurde kein Projekt geschrieben (--strict)"_s; }
QString importWarnings() { return u"Nicht alles ließ sich so übernehmen, wie es in der Seite steht:"_s; }
// Starts in lower case and has no newline because it can serve as the reason in genWrongUsage,
// which puts "vintrel-gen: " before it and ends the line. The option messages further down are
// worded the same way.
QString importNamesProjectByOption() { return u"mit --import nennt -o das Projekt"_s; }

// One text, the help, from which the manual page is made too (dist/help2roff.cmake).
QString genUsage() {
    // This text must not be passed through arg(): it holds literal percent signs, and the "%3B" in
    // the semicolon entry would be taken for marker %3. The adjacent literals join without a
    // break, so a line ends only where "\n" is written; pieces without it, such as the first ones,
    // continue the same output line. Finding codes, marker names and limits are typed in here and
    // have to be kept in step with the code that produces them.
    return QStringLiteral(
        "Aufruf: vintrel-gen [-o DATEI] [--force] [--accessible] [--check [--strict]] [--into ORDNER [--dry-run]] "
        "PROJEKT | "
        "--import SEITE|ORDNER [-o PROJEKT] [--force] [--strict] [--mark [--dry-run]]\n"
        "Lädt das Projekt PROJEKT (die .vtf-Datei mit ihren .vtr- und .vts-Dateien), erzeugt\n"
        "die Seite und schreibt sie nach DATEI, bei \"-\" auf die Standardausgabe, ohne -o in\n"
        "die Ausgabedatei, die das Projekt nennt; eine Seite, die es dort schon gibt und die\n"
        "Vintrel nicht geschrieben hat (die Seite, aus der das Projekt übernommen ist), nur mit\n"
        "--force. Mit --accessible ist es statt der klassischen\n"
        "Seite die barrierefreie: gültiges HTML in UTF-8, das Menü eine Navigation aus Listen,\n"
        "jeder Block hinter einer Schaltfläche, die sagt, ob er offen ist, jeder Link auch ohne\n"
        "Skript erreichbar. Mit --check wird keine Seite geschrieben: jeder Befund, an dem die\n"
        "veröffentlichte Seite scheitern würde, steht als eine Zeile\n"
        "\"DATEI:ZEILE: Fehler: TEXT [code]\" oder \"DATEI:ZEILE: Warnung: TEXT [code]\" auf der\n"
        "Standardausgabe. Relative Links gelten vom Ordner der Ausgabedatei aus. Exit-Status 0:\n"
        "kein Befund oder nur Warnungen, 1: ein Fehler, 2: falscher Aufruf.\n"
        "Mit --into setzt vintrel-gen das barrierefreie Menü in jede Seite der Website im Ordner\n"
        "ORDNER ein: in jede *.htm- und *.html-Datei, auch in Unterordnern (nicht in Ordnern,\n"
        "deren Name mit einem Punkt beginnt), die die beiden Marken unten trägt. Sie stehen im\n"
        "<body> dort, wo das Menü hingehört; was zwischen ihnen steht, wird ersetzt, jedes Byte\n"
        "außerhalb bleibt, wie es war, auch die Kodierung und die Zeilenenden der Seite. Der\n"
        "Link zur Seite selbst ist markiert (aria-current=\"page\"), sein Block beim Laden offen.\n"
        "Die Seiten verweisen auf vintrel-menu.css und vintrel-menu.js, die derselbe Lauf in\n"
        "ORDNER schreibt, und auf jeden Link mit einem Pfad von ihrem eigenen Ordner aus. Je\n"
        "Seite eine Zeile auf der Standardausgabe: \"SEITE: geändert\", \"SEITE: unverändert\"\n"
        "oder \"SEITE: ohne Marke\"; Fehler als \"SEITE: Fehler: TEXT\" auf der\n"
        "Standardfehlerausgabe. Alle Seiten oder keine: sind die Marken einer Seite fehlerhaft\n"
        "oder kann eine Seite nicht geschrieben werden, bleibt jede Seite, wie sie war. Eine\n"
        "Seite, deren Menü schon stimmt, wird nicht geschrieben. Exit-Status 0: jede Seite mit\n"
        "Marken ist aktuell, 1: eine Seite konnte nicht aktualisiert werden, 2: falscher Aufruf.\n"
        "Mit --import liest vintrel-gen das Menü der HTML-Seite SEITE und schreibt daraus ein\n"
        "Projekt nach PROJEKT, ohne -o nach dem Namen der Seite mit .vtf: die .vtf-, .vtr- und\n"
        ".vts-Datei, alle drei oder keine. Ein Projekt, das es schon gibt, wird nur mit --force\n"
        "überschrieben. Aus einer Seite, die Vintrel geschrieben hat, kommen Menü und\n"
        "Einstellungen genau zurück; aus jeder anderen Seite die Listen ihres ersten <nav>, ohne\n"
        "<nav> die Liste mit den meisten Links, verschachtelte Listen als Untereinträge bis zur\n"
        "dritten Ebene. Was sich nicht genau übernehmen lässt, steht als eine Zeile\n"
        "\"SEITE:ZEILE: Warnung: TEXT [code]\" auf der Standardausgabe; mit --strict wird dann\n"
        "kein Projekt geschrieben. Exit-Status 0: Projekt geschrieben, 1: kein Projekt\n"
        "geschrieben, 2: falscher Aufruf.\n"
        "Ist ORDNER ein Ordner, liest vintrel-gen jede Seite der Website darin (die Seiten, die\n"
        "--into nimmt) und übernimmt das Menü, das ihre Seiten teilen: den Block von Links, den\n"
        "die meisten Seiten tragen, auch wo eine Kopie einen Eintrag mehr oder weniger hat; ohne\n"
        "-o heißt das Projekt wie der Ordner, mit .vtf, neben ihm. Die Ausgabedatei des Projekts\n"
        "ist die Startseite der Website (index.html, index.htm oder die erste Seite). Jede Seite,\n"
        "deren Kopie abweicht, steht als \"SEITE:ZEILE: Warnung: TEXT [menu-differs]\" auf der\n"
        "Standardausgabe, danach eine Zeile mit der Zusammenfassung. Mit --mark setzt der Lauf\n"
        "die Marken um die Kopie des Menüs in jeder Seite, die eine trägt (um die eigene\n"
        "Navigation eines Bereichs die Marken <!-- vintrel-submenu --> und\n"
        "<!-- /vintrel-submenu -->), sonst ändert sich kein Byte; alle Seiten oder keine. Je\n"
        "Seite eine Zeile: \"SEITE: markiert\", \"SEITE: schon markiert\" oder \"SEITE: ohne\n"
        "Menü\". Mit --dry-run wird nichts geschrieben, weder Seiten noch Projekt.\n"
        "\n"
        "  -o DATEI      Ausgabedatei, mit --check und --into: die Seite, von deren Ordner aus Links gelten, mit "
        "--import: die .vtf-Datei des Projekts\n"
        "  --accessible  die barrierefreie Seite statt der klassischen, mit --check: für sie prüfen\n"
        "  --check       das Projekt prüfen, keine Seite schreiben\n"
        "  --strict      mit --check und --import: Warnungen zählen wie Fehler\n"
        "  --into ORDNER  das Menü in die Seiten der Website im Ordner ORDNER einsetzen\n"
        "  --dry-run     mit --into und --import --mark: melden, was sich ändern würde, nichts schreiben\n"
        "  --import SEITE  das Menü der HTML-Seite SEITE als Projekt übernehmen\n"
        "  --import ORDNER  das Menü, das die Seiten der Website im Ordner ORDNER teilen, als Projekt übernehmen\n"
        "  --mark        mit --import ORDNER: die alten Kopien des Menüs in den Seiten markieren\n"
        "  --force       mit --import: ein Projekt, das es schon gibt, überschreiben, sonst eine Seite, die Vintrel "
        "nicht geschrieben hat\n"
        "  --help        diese Hilfe\n"
        "  --version     Versionsnummer\n"
        "\n"
        "Befunde von --check:\n"
        "  link-missing         Fehler: ein relativer Link führt zu keiner Datei\n"
        "  picture-missing      Fehler: das Hintergrundbild fehlt\n"
        "  name-duplicate       Fehler: zwei Einträge mit Untereinträgen heißen gleich (nicht mit --accessible)\n"
        "  name-breaks-toggle   Fehler: \"%\" im Namen eines Eintrags mit Untereinträgen (nicht mit --accessible)\n"
        "  records-mismatch     Fehler: Satzliste und Menü sind verschieden lang\n"
        "  name-empty           Warnung: ein Eintrag ohne Namen\n"
        "  link-empty           Warnung: ein Eintrag ohne Untereinträge und ohne Link\n"
        "  link-unsafe          Warnung: ein Link mit javascript: oder data:\n"
        "  contrast             Warnung: eine Farbe auf dem Hintergrund unter 4,5:1\n"
        "  level-three          Warnung: ein Eintrag unter einem Untereintrag (nicht mit --accessible)\n"
        "\n"
        "Warnungen von --import:\n"
        "  menu-differs         die Kopie des Menüs in einer Seite weicht vom übernommenen ab\n"
        "  not-windows-1252     ein Zeichen, das die Projektdateien nicht halten, übernommen als \"?\"\n"
        "  semicolon            \";\" in einem Feld, übernommen als \",\", im Link als \"%3B\"\n"
        "  level-four           ein Eintrag unter der dritten Ebene, übernommen in die dritte\n"
        "  name-empty           ein Link ohne Text\n"
        "  link-empty           ein Eintrag ohne Link und ohne Untereinträge\n"
        "  page-differs         eine Seite von Vintrel, die nicht genau so zurückkommt\n"
        "  encoding-unknown     eine Kodierung, die Vintrel nicht kennt: als Windows-1252 gelesen\n"
        "  setting-too-long     eine Einstellung länger als 1023 Zeichen, übernommen gekürzt\n"
        "  size-out-of-range    eine Größe über 100, übernommen als 100\n"
        "\n"
        "Marken für --into, je eine Zeile im <body> jeder Seite:\n"
        "  <!-- vintrel-menu -->    hier beginnt das Menü (Leerzeichen im Kommentar sind frei)\n"
        "  <!-- /vintrel-menu -->   hier endet es; was dazwischen steht, ersetzt jeder Lauf\n");
}
// VINTREL_VERSION has to be a macro that expands to a string literal, because the three pieces are
// joined by the compiler; a number or a variable would not build. The newline is included, as in
// genUsage and genWrongUsage, so these can be written out as they are.
QString genVersion() { return QStringLiteral("vintrel-gen " VINTREL_VERSION "\n"); }
QString genWrongUsage(const QString& reason) { return u"vintrel-gen: %1\n"_s.arg(reason); }
QString optionTwice(const QString& option) { return u"%1 ist mehrfach angegeben"_s.arg(option); }
QString optionNeedsFileName(const QString& option) { return u"%1 braucht einen Dateinamen"_s.arg(option); }
QString optionNeedsFolder(const QString& option) { return u"%1 braucht einen Ordner"_s.arg(option); }
QString unknownOption(const QString& option) { return u"unbekannte Option %1"_s.arg(option); }
QString moreThanOneProject() { return u"mehr als ein Projekt angegeben"_s; }
QString noProject() { return u"kein Projekt angegeben"_s; }
// The order matters: option is the one that was given, other the one it depends on. "--dry-run"
// and "--into" give "--dry-run gilt nur mit --into". In optionsExcludeEachOther the order has no
// effect on the meaning.
QString optionOnlyWith(const QString& option, const QString& other) {
    return u"%1 gilt nur mit %2"_s.arg(option, other);
}
QString optionsExcludeEachOther(const QString& option, const QString& other) {
    return u"%1 und %2 schließen einander aus"_s.arg(option, other);
}
QString notToStandardOutput(const QString& option) {
    return u"%1 schreibt nicht auf die Standardausgabe"_s.arg(option);
}

QString checkProjectTip() { return u"Projekt prüfen"_s; }
QString findingsTitle() { return u"Befunde"_s; }
QString findingKindColumn() { return u"Art"_s; }
QString findingPlaceColumn() { return u"Ort"_s; }
QString findingTextColumn() { return u"Befund"_s; }
// Joins the parts that are not zero: 2 and 1 give "2 Fehler, 1 Warnung", 0 and 3 give "3
// Warnungen", 0 and 0 give "Keine Befunde".
QString findingsSummary(int errors, int warnings) {
    // Handled first because with both counts at zero the list below would stay empty and join()
    // would return an empty text.
    if (errors == 0 && warnings == 0)
        return u"Keine Befunde"_s;
    QStringList parts;
    // "Fehler" is the same in the plural.
    if (errors > 0)
        parts.append(u"%1 Fehler"_s.arg(errors));
    // The plural ending is chosen by comparing with 1, which is enough because zero has been left
    // out by this condition.
    if (warnings > 0)
        parts.append((warnings == 1 ? u"%1 Warnung"_s : u"%1 Warnungen"_s).arg(warnings));
    // join() puts the comma between parts only, so a single part comes out without one.
    return parts.join(u", "_s);
}
// Tells which of the two page kinds the findings hold for. It matters because some findings, such
// as name-duplicate and level-three, do not apply to the accessible page according to the help.
QString checkedForPage(bool accessible) {
    return accessible ? u"Geprüft für die barrierefreie Seite"_s : u"Geprüft für die klassische Seite"_s;
}
// Explains why the list can lack missing files: relative links count from the output file's
// folder, which is unknown without a file name. "Allgemeines" is the caption from
// settingsPageCaption, typed in here, so renaming that page means changing this text too.
QString linksNotLookedUp() {
    return u"Ohne Dateinamen der Seite (Allgemeines) ist offen, wohin relative Links und das Hintergrundbild "
           u"führen: fehlende Dateien werden nicht gemeldet."_s;
}
QString recordListPlace() { return u"Satzliste"_s; }
QString backgroundPicturePlace() { return u"Hintergrundbild"_s; }
QString previewTip() { return u"Vorschau im Browser"_s; }
QString noBrowser(const QString& address) {
    return u"Die Vorschau kann nicht gezeigt werden: es ließ sich kein Browser starten (%1)."_s.arg(address);
}

QString siteWithoutSharedMenu() {
    return u"Die Seiten der Website teilen keinen Block von Links; das Menü einer einzelnen Seite übernimmt "
           u"--import SEITE (im Fenster: Menü aus einer Seite übernehmen)"_s;
}
QString readingCancelled() { return u"Das Lesen der Website wurde abgebrochen"_s; }
// parts is a ready list of differences, built from texts such as menuLacks, menuAdds and
// menuOtherLink. They start in lower case because they come after the colon.
QString menuDiffers(const QString& parts) { return u"Das Menü dieser Seite weicht ab: %1"_s.arg(parts); }
QString menuLacks(const QString& names) { return u"fehlt: "_s + names; }
QString menuAdds(const QString& names) { return u"zusätzlich: "_s + names; }
QString menuOtherLink(const QString& name, const QString& place) {
    return u"anderer Link: "_s + name + u" → "_s + place;
}
// Five int counts in the order of the markers: 12, 40, 42, 3 and 2 give "Menü mit 12 Punkten aus
// 40 von 42 Seiten übernommen; 3 Seiten weichen ab; 2 Seiten ohne Menü". The compiler cannot catch
// two of them being swapped.
QString siteImportSummary(int items, int carrying, int pages, int differing, int without) {
    return u"Menü mit %1 Punkten aus %2 von %3 Seiten übernommen; %4 Seiten weichen ab; %5 Seiten ohne Menü"_s.arg(
        QString::number(items), QString::number(carrying), QString::number(pages), QString::number(differing),
        QString::number(without));
}
// This text and the next two are the status lines that genUsage promises for --mark, so they are
// bound to the help in the same way as pageChanged is for --into.
QString pageMarked(const QString& page) { return page + u": markiert"_s; }
QString pageAlreadyMarked(const QString& page) { return page + u": schon markiert"_s; }
QString pageWithoutMenu(const QString& page) { return page + u": ohne Menü"_s; }
QString pageNotMarked(const QString& page) { return page + u": nicht markiert"_s; }
QString pageChangedSinceRead() { return u"Seite hat sich seit dem Lesen geändert"_s; }
QString menuPlaceNotFound() { return u"Die Stelle des Menüs ließ sich in den Bytes der Seite nicht finden"_s; }
// option is the one that needs a folder, and other is the one whose presence demands it.
QString optionNeedsSite(const QString& option, const QString& other) {
    return u"%1 braucht einen Ordner, wenn %2 angegeben ist"_s.arg(option, other);
}
QString takeOverSiteHint() { return u"Website übernehmen"_s; }
QString takeOverAndMark() { return u"Übernehmen und markieren"_s; }
QString takeOverOnly() { return u"Nur übernehmen"_s; }
QString readingPagesProgress() { return u"Seiten lesen …"_s; }
QString updatingPagesProgress() { return u"Menü in Seiten einsetzen …"_s; }
QString updatingCancelled() { return u"Das Einsetzen des Menüs wurde abgebrochen"_s; }
// The markers do not follow the parameters: itemCount fills %1 and items, the names as one
// finished text, fills %2. "Start, Kontakt", 2, 9, 10, 1 and 1 give "Menü: 2 Punkte (Start,
// Kontakt)" and, on a second line, "Aus 9 von 10 Seiten; 1 weichen ab, 1 ohne Menü".
QString takeOverFound(const QString& items, int itemCount, int carrying, int pages, int differing, int without) {
    return u"Menü: %1 Punkte (%2)\nAus %3 von %4 Seiten; %5 weichen ab, %6 ohne Menü"_s.arg(
        QString::number(itemCount), items, QString::number(carrying), QString::number(pages),
        QString::number(differing), QString::number(without));
}
QString markReport() { return u"Seiten markiert:"_s; }
QString fileExistsQuestion(const QString& path) {
    return u"%1 existiert bereits. Soll sie ersetzt werden?"_s.arg(path);
}
QString replaceAnswer() { return u"Ersetzen"_s; }
// Ends in "zu" and is incomplete on its own; the name of the upper item has to follow it.
QString subMenuOf() { return u"Untermenü zu"_s; }
QString pageNotChanged(const QString& page) { return page + u": nicht geändert"_s; }
QString markersOutsideBody() {
    return u"Die Marken stehen nicht im <body> der Seite (im Kopf oder in einem <frameset>)"_s;
}
// Counterpart of siteSummary for a run that changed nothing: the first number counts pages not
// changed. Chained arg() calls fill the lowest marker left, here %1, then %2, then %3. That works
// because digits bring no new marker into the text; with names in place of numbers the one-call
// form would be needed.
QString siteSummaryStopped(int notChanged, int unchanged, int withoutMarkers) {
    return u"%1 Seiten nicht geändert, %2 unverändert, %3 ohne Marke."_s.arg(notChanged)
        .arg(unchanged)
        .arg(withoutMarkers);
}
// A heading for a list of pages, not to be confused with pageWithoutMarkers, the status line of
// one page. andMore can close such a list when it is cut short: andMore(5) gives "und 5 weitere".
QString pagesWithoutMarkers() { return u"Ohne Marke:"_s; }
QString andMore(int count) { return u"und %1 weitere"_s.arg(count); }
// declared appears twice, since the page is read with the encoding it names even though its bytes
// fit another. fits is inserted without quotation marks, so it can be a name or a short phrase.
QString encodingMismatch(const QString& declared, const QString& fits) {
    return u"Die Seite gibt die Kodierung \"%1\" an, ihre Bytes sind aber %2; sie wurde als %1 gelesen"_s.arg(declared,
                                                                                                              fits);
}

QString applicationTitle() { return u"Vintrel"_s; }
QString defaultFont() { return u"Default"_s; }
QString menuCaption() { return u"Menü"_s; }
QString settingsPageCaption() { return u"Allgemeines"_s; }
QString sourcePageCaption() { return u"Quelltext"_s; }
QString debugPageCaption() { return u"Debug"_s; }
QString newProjectTip() { return u"Neu (Strg+N)"_s; }
QString loadProjectTip() { return u"Datei laden (Strg+O)"_s; }
QString saveProjectTip() { return u"datei speichern (Strg+S)"_s; }
QString exitTip() { return u"Programm beenden (Strg+Q)"_s; }
QString importPageTip() { return u"Menü aus HTML-Seite übernehmen"_s; }
QString addItemTip() { return u"Neuen Menüpunkt"_s; }
QString addSubItemTip() { return u"Neuen Untermenüpunkt"_s; }
QString changeItemTip() { return u"Menupunkt ändern"_s; }
QString deleteItemTip() { return u"Menüpunkt löschen (Entf)"_s; }
QString moveUpTip() { return u"nach oben (Alt+Pfeil oben)"_s; }
QString moveDownTip() { return u"nach unten (Alt+Pfeil unten)"_s; }
QString targetFrameLabel() { return u"Targetframe"_s; }
QString browseLinkCaption() { return u"Durschsuchen"_s; }
QString fontBoxCaption() { return u"Schrift"_s; }
QString colorsBoxCaption() { return u"Farben"_s; }
QString linksBoxCaption() { return u"Links"_s; }
QString subItemsBoxCaption() { return u"Unterpunkte"_s; }
QString outputFileBoxCaption() { return u"Dateiname"_s; }
QString titleBoxCaption() { return u"Titel"_s; }
QString fontLabel() { return u"Schrift:"_s; }
QString alternativeFontLabel() { return u"Alternativ-Schrift:"_s; }
QString fontSizeLabel() { return u"Schriftgröße:"_s; }
QString pixelsLabel() { return u"px"_s; }
QString backgroundColorLabel() { return u"Hintergrund:"_s; }
QString linkLabel() { return u"Link:"_s; }
QString visitedLinkLabel() { return u"besuchter Link:"_s; }
QString activeLinkLabel() { return u"aktiver Link:"_s; }
QString hoverLinkLabel() { return u"Hover-Link:"_s; }
QString subItemFontSizeLabel() { return u"Schriftgröße"_s; }
QString subItemLeftMarginLabel() { return u"Randabstand"_s; }
QString outputFileLabel() { return u"Dateiname:"_s; }
QString titleLabel() { return u"Titel:"_s; }
QString standardCaption() { return u"Standard"_s; }
QString underlinedCaption() { return u"unterstrichen"_s; }
QString browseCaption() { return u"Durchsuchen"_s; }
QString createSourceTip() { return u"Quelltext erstellen"_s; }
QString saveSourceTip() { return u"Speichere Quelltext"_s; }
QString createAccessibleSourceTip() { return u"Barrierefreie Seite erstellen"_s; }
QString insertIntoPagesTip() { return u"Menü in Seiten einsetzen"_s; }
// Description and patterns alternate, separated by "|", with ";" between the patterns of one
// entry; this one holds two entries, GIF and JPEG. Qt's file dialogs expect another form, with
// ";;" between entries and the patterns in brackets, so the text has to be converted before it is
// given to one.
QString pictureFilter() { return u"GIF (*.gif)|*.gif|JPEG (*.jpg, *.jpeg)|*.jpg;*.jpeg"_s; }
QString pageFilter() { return u"HTML (*.htm, *.html)|*.htm;*.html"_s; }
QString linkFilter() { return u"HTML (*.htm, *html)|*.htm; *.html"_s; }
QString openProjectFilter() { return u"Vintrel File (*.vtf)|*.vtf"_s; }
QString saveProjectFilter() { return u"Vintrel File (*.vtf)|*.vtf;"_s; }

} // namespace vintrel::messages
