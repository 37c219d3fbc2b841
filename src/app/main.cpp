#include "editing/canvas_widget.h"

#include <QApplication>
#include <QVBoxLayout>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Tessaly"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new tessaly::CanvasWidget(&window));
    window.resize(1000, 750);
    window.show();
    return app.exec();
}
