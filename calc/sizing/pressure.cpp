#include "pressure.h"

namespace calc {

namespace {

const Extended kTen = Extended::FromUint64(10);

} // namespace

Extended Bar(int tenths) {
    return Extended::FromInt64(tenths) / kTen;
}

bool Below(Extended a, Extended b) {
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

Extended ValveFor(Extended finalPressure) {
    const Extended plusHalf = finalPressure + Bar(5);
    if (AtMost(plusHalf, Bar(50))) {
        return plusHalf;
    }
    return finalPressure / Bar(9);
}

Extended Precharge(Extended staticPressure, Extended margin, bool& floorApplies) {
    const Extended charged = staticPressure + margin;
    floorApplies = Below(charged, Bar(5));
    return floorApplies ? Bar(5) : charged;
}

} // namespace calc
