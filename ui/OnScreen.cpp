#include "OnScreen.h"

#include <QRect>
#include <QScreen>
#include <algorithm>

QPoint PlaceWhollyOnScreen(const QRect& frame, const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()))};
}
