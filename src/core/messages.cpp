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

} // namespace vintrel::messages
