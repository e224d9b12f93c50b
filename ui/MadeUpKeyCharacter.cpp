#include "MadeUpKeyCharacter.h"

#include <QKeyEvent>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

char16_t MadeUpKeyCharacter(const QKeyEvent& event) {
#ifdef Q_OS_WIN
    // What Qt's key translation takes when no WM_CHAR follows the key-down: the character of
    // the virtual key without modifiers. A dead key has none (the top bit is set).
    const quint32 virtualKey = event.nativeVirtualKey();
    if (virtualKey == 0) {
        return 0;
    }
    const UINT character = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_CHAR);
    return (character & 0x80000000U) != 0 ? char16_t{0} : static_cast<char16_t>(character);
#else
    // Elsewhere Qt's text is the one the platform gives.
    static_cast<void>(event);
    return 0;
#endif
}
