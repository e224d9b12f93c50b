#include "Application.h"
#include "DisplayCheck.h"
#include "StyleManager.h"
#include "UncaughtException.h"
#include "Unit1.h"

#include <exception>

int main(int argc, char* argv[]) {
    // What nothing catches, a stored style that cannot be loaded included, ends the program
    // with its message shown and exit status 1.
    std::set_terminate(ReportUncaughtExceptionAndExit);
    ExitUnlessDisplayAvailable(argc > 0 ? argv[0] : nullptr);
    TApplication Application(argc, argv);
    Application.Initialize();
    TStyleManager::TrySetStyle(QStringLiteral("Cobalt XEMedia"), true);
    TForm1* Form1 = nullptr;
    Application.CreateForm(Form1);
    return Application.Run();
}
