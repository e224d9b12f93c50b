// The baseline of the start-up benchmark: what any Qt Widgets program pays to show a window,
// here one QWidget holding one QLineEdit.

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    QLineEdit edit(&window);
    window.show();
    return QApplication::exec();
}
