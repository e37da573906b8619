#include "gui/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The title comes first: the window and every message box take it as their caption.
    QApplication::setApplicationName(vintrel::TForm1::applicationTitle());
    QApplication::setApplicationVersion(QStringLiteral(VINTREL_VERSION));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    vintrel::MainWindow window(arguments);
    window.show();
    return QApplication::exec();
}
