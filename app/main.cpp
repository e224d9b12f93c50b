#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    TApplication Application(argc, argv);
    Application.Initialize();
    TForm1* Form1 = nullptr;
    Application.CreateForm(Form1);
    return Application.Run();
}
