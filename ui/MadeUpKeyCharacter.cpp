#include "MadeUpKeyCharacter.h"

// Elsewhere than on Windows Qt's text is the one the platform gives.
char16_t MadeUpKeyCharacter(const QKeyEvent& /*event*/) {
    return 0;
}
