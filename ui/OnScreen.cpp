#include "OnScreen.h"

#include <QRect>
#include <QScreen>
#include <algorithm>
#include <cmath>

QPoint PlaceWhollyOnScreen(const QRect& frame, const QScreen& screen) {
    const QRect area = screen.availableGeometry();
    // At a fractional scaling factor (1.5, 1.25) Qt rounds the sizes and places it reports in
    // its device-independent pixels: a frame reckoned to end on the area's last pixel can end
    // one physical pixel past it. There the frame is reckoned one pixel larger.
    const qreal ratio = screen.devicePixelRatio();
    const int slack = std::floor(ratio) == ratio ? 0 : 1;
    const int width = frame.width() + slack;
    const int height = frame.height() + slack;
    return {std::max(area.left(), std::min(frame.left(), area.right() + 1 - width)),
            std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - height))};
}
