#pragma once

// The pressures of a closed expansion tank, bar (gauge), as EN 12828 and the makers' guides
// relate them: the safety valve's setting psv, the final pressure pe the system may reach
// below it, and the pre-charge p0 the tank is filled with on site.

#include "extended.h"

namespace calc {

// The final pressure below a valve set at psv: psv − 0,5 bar up to 5 bar, else 0,9 · psv. A
// valve opens on a tolerance around its setting; the margin keeps the system from reaching it.
[[nodiscard]] Extended FinalPressure(Extended valve);

// The valve whose final pressure is pe, the rule above turned round: pe + 0,5 bar while that
// is at most 5 bar, else pe / 0,9 (the two meet at pe = 4,5 bar, psv = 5 bar).
[[nodiscard]] Extended ValveFor(Extended finalPressure);

// Whether ValveFor takes pe + 0,5 bar for this pe rather than pe / 0,9.
[[nodiscard]] bool ValveAddsHalfBar(Extended finalPressure);

// The pre-charge: max(pst + margin, 0,5 bar). The margin keeps the tank's membrane off its
// water side when the system is cold; 0,5 bar is the least a maker charges a tank with, so that
// it still holds water at the system's highest point. `floorApplies` tells which was taken.
[[nodiscard]] Extended Precharge(Extended staticPressure, Extended margin, bool& floorApplies);

// Whether a < b, a ≤ b, decided on the extended values themselves.
[[nodiscard]] bool Below(Extended a, Extended b);
[[nodiscard]] bool AtMost(Extended a, Extended b);

// The constants of these rules, as extended values (0,9 the nearest one).
[[nodiscard]] Extended Bar(int tenths);

} // namespace calc
