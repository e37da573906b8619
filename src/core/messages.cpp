// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/messages.h"

using namespace Qt::StringLiterals;

namespace vintrel::messages {

QString invalidIndex() { return u"Ungültiger Index"_s; }
QString listIndexOutOfBounds(qint64 index) { return u"Listenindex überschreitet das Maximum (%1)"_s.arg(index); }
QString cannotOpen(const QString& path) { return u"Datei %1 kann nicht geöffnet werden"_s.arg(path); }
QString cannotCreate(const QString& path) { return u"Datei %1 kann nicht erstellt werden"_s.arg(path); }
QString cannotWriteTo(const QString& path) { return u"nach %1 kann nicht geschrieben werden"_s.arg(path); }
QString streamWriteError() { return u"Stream-Write-Fehler"_s; }
QString noFileName() { return u"Dateiname wurde nicht angegeben."_s; }
QString invalidLevel(int level, const QString& entry) {
    return u"Ungültige Ebene (%1) für Eintrag \"%2\""_s.arg(QString::number(level), entry);
}
QString notAnInteger(QStringView text) { return u'\'' + text.toString() + u"' ist kein gültiger Integerwert"_s; }
QString outOfMemory() { return u"Zu wenig Arbeitsspeicher"_s; }
QString outputIsProjectFile(const QString& path) {
    return u"Die Ausgabedatei %1 ist eine Datei des Projekts und wird nicht überschrieben"_s.arg(path);
}

QString findingLine(const QString& file, int line, bool error, const QString& text, const QString& code) {
    return u"%1:%2: %3: %4 [%5]"_s.arg(file, QString::number(line), error ? u"Fehler"_s : u"Warnung"_s, text, code);
}
QString unnamedItem() { return u"(ohne Namen)"_s; }
QString linkEmpty(const QString& item) { return u"Eintrag %1 hat keinen Link"_s.arg(item); }
QString linkRunsCode(const QString& item, const QString& link) {
    return u"Eintrag %1: Link %2 führt Code aus (javascript: oder data:)"_s.arg(item, link);
}
QString linkToFolderWithoutIndex(const QString& item, const QString& link, const QString& path) {
    return u"Eintrag %1: Link %2 führt zu einem Ordner ohne index.htm oder index.html (%3)"_s.arg(item, link, path);
}
QString linkToNoFile(const QString& item, const QString& link, const QString& path) {
    return u"Eintrag %1: Link %2 führt zu keiner vorhandenen Datei (%3)"_s.arg(item, link, path);
}
QString pictureToNoFile(const QString& picture, const QString& path) {
    return u"Hintergrundbild \"%1\" führt zu keiner vorhandenen Datei (%2)"_s.arg(picture, path);
}
QString textColorLabel() { return u"Textfarbe"_s; }
QString linkColorLabel() { return u"Linkfarbe"_s; }
QString visitedLinkColorLabel() { return u"Farbe besuchter Links"_s; }
QString hoverLinkColorLabel() { return u"Farbe unter dem Mauszeiger"_s; }
QString onBackgroundColor(const QString& hexColor) { return u"Hintergrundfarbe #%1"_s.arg(hexColor); }
QString onBrowserBackground() { return u"weißem Hintergrund (Vorgabe des Browsers)"_s; }
QString lowContrast(const QString& label, const QString& hexColor, const QString& background, const QString& ratio) {
    return u"%1 #%2 auf %3: Kontrast %4:1, weniger als die nötigen 4,5:1"_s.arg(label, hexColor, background, ratio);
}
QString recordsBeyondMenu(int records, int items) {
    return u"Die Satzliste hat %1 Zeilen, das Menü nur %2 Einträge: die Seite bricht vor dieser Zeile ab"_s.arg(
        QString::number(records), QString::number(items));
}
QString itemWithoutRecord(const QString& text, int records, int items) {
    return u"Eintrag \"%1\" hat keine Zeile in der Satzliste (%2 Zeilen für %3 Einträge)"_s.arg(
        text, QString::number(records), QString::number(items));
}
QString nameEmpty(const QString& link) { return u"Eintrag ohne Namen: sein Link %1 hat keinen Text"_s.arg(link); }
QString nameBreaksToggle(const QString& item) {
    return u"Eintrag %1 mit Untereinträgen: \"%\" im Namen bricht das Auf- und Zuklappen"_s.arg(item);
}
QString nameDuplicate(const QString& item, int firstLine) {
    return u"Eintrag %1 mit Untereinträgen heißt wie der in Zeile %2: beide Blöcke bekommen dieselbe id"_s.arg(
        item, QString::number(firstLine));
}
QString levelThree(const QString& text, int level) {
    return u"Eintrag \"%1\" liegt in Ebene %2, unter einem Untereintrag: die Seite zeigt ihn als Untereintrag"_s.arg(
        text, QString::number(level));
}

QString pageChanged(const QString& page) { return page + u": geändert"_s; }
QString pageUnchanged(const QString& page) { return page + u": unverändert"_s; }
QString pageWithoutMarkers(const QString& page) { return page + u": ohne Marke"_s; }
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
QString siteSummary(int changed, int unchanged, int withoutMarkers) {
    return u"%1 Seiten geändert, %2 unverändert, %3 ohne Marke."_s.arg(
        QString::number(changed), QString::number(unchanged), QString::number(withoutMarkers));
}
QString siteNothingChanged() { return u"Wegen der Fehler wurde keine Seite geändert:"_s; }
QString siteWithoutPages(const QString& folder) {
    return u"In keiner Seite unter %1 steht die Marke <!-- vintrel-menu -->."_s.arg(folder);
}
QString chooseSiteFolder() { return u"Ordner der Website wählen"_s; }

QString saveChangesQuestion() { return u"Das Projekt wurde geändert. Sollen die Änderungen gespeichert werden?"_s; }
QString saveAnswer() { return u"Speichern"_s; }
QString discardAnswer() { return u"Verwerfen"_s; }
QString cancelAnswer() { return u"Abbrechen"_s; }
QString recoveryQuestion(const QString& projectFile) {
    return u"Vintrel wurde nicht ordnungsgemäß beendet. Sollen die nicht gespeicherten Änderungen an %1 "
           u"wiederhergestellt werden?"_s.arg(projectFile.isEmpty() ? u"einem neuen Projekt"_s : projectFile);
}
QString restoreAnswer() { return u"Wiederherstellen"_s; }
QString findField() { return u"Suchen"_s; }
QString findNextHint() { return u"Weitersuchen (F3)"_s; }
QString findPreviousHint() { return u"Rückwärts suchen (Umschalt+F3)"_s; }
QString matchCaseCaption() { return u"Groß/klein"_s; }
QString matchCaseHint() { return u"Groß- und Kleinschreibung beachten"_s; }
QString closeFindHint() { return u"Schließen (Esc)"_s; }
QString windowTitle(const QString& fileName, const QString& caption) {
    return fileName.isEmpty() ? caption + u"[*]"_s : fileName + u"[*] \u2013 "_s + caption;
}

} // namespace vintrel::messages
