// A yardstick between the two start-up programs: the window's stored layout, the same widgets
// with the same texts, on a plain QWidget, without anything of the program (no style, no
// handlers, no font substitutes). What it costs over the bare window is the content itself.

#include "ui_Unit1.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    Ui_TForm1 layout;
    layout.setupUi(&window);
    window.show();
    return QApplication::exec();
}
