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

} // namespace vintrel::messages
