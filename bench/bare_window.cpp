// A bare Qt window the size of the panel: the floor the panel's resident memory is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
    window.resize(129, 20);
    window.show();
    return app.exec();
}
