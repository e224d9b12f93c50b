/*
 * Relates a safety valve's setting to the final pressure below it, both ways, and derives the
 * pre-charge. Each choice of formula comes down to Below on extended values, so the two directions
 * change over at matching points.
 */
#include "pressure.h"

namespace calc {

namespace {

const Extended kTen = Extended::FromUint64(10);

} // namespace

Extended Bar(int tenths) {
    return Extended::FromInt64(tenths) / kTen;
}

bool Below(Extended a, Extended b) {
    // The zero test keeps equal values from counting as below, whatever sign their zero difference
    // carries.
    const Extended difference = a + -b;
    return difference.IsNegative() && !difference.IsZero();
}

bool AtMost(Extended a, Extended b) {
    return !Below(b, a);
}

Extended FinalPressure(Extended valve) {
    if (AtMost(valve, Bar(50))) {
        return valve + -Bar(5);
    }
    return Bar(9) * valve;
}

bool ValveAddsHalfBar(Extended finalPressure) {
    return AtMost(finalPressure + Bar(5), Bar(50));
}

Extended ValveFor(Extended finalPressure) {
    if (ValveAddsHalfBar(finalPressure)) {
        return finalPressure + Bar(5);
    }
    return finalPressure / Bar(9);
}

Extended Precharge(Extended staticPressure, Extended margin, bool& floorApplies) {
    const Extended charged = staticPressure + margin;
    floorApplies = Below(charged, Bar(5));
    return floorApplies ? Bar(5) : charged;
}

} // namespace calc
