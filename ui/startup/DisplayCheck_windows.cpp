#include "DisplayCheck.h"

// Windows (and macOS) always have their desktop: nothing to check.
void ExitUnlessDisplayAvailable(const char* /*programPath*/) {}
