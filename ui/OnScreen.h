#pragma once

#include <QPoint>

class QRect;
class QScreen;

// Where a window's frame lies wholly inside the available area of its screen (the screen less
// panels and docks): the frame's own place where it fits, else the place reached by the least
// move; where the frame is larger than the area, its top left corner stays inside. At a
// fractional scaling factor the frame is taken one pixel larger, against Qt's rounding.
[[nodiscard]] QPoint PlaceWhollyOnScreen(const QRect& frame, const QScreen& screen);
