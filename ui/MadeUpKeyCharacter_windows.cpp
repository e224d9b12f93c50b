#include "MadeUpKeyCharacter.h"

#include <QKeyEvent>
#include <qt_windows.h>

// What Qt's key translation takes when no WM_CHAR follows the key-down: the character of the
// virtual key without modifiers. A dead key has none (the top bit is set).
char16_t MadeUpKeyCharacter(const QKeyEvent& event) {
    const quint32 virtualKey = event.nativeVirtualKey();
    if (virtualKey == 0) {
        return 0;
    }
    const UINT character = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR);
    return (character & 0x80000000U) != 0 ? char16_t{0} : static_cast<char16_t>(character);
}
