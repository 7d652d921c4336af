// Point arithmetic that needs the floating-point library.
#include "basis/point.h"

#include <cmath>

void AddScaledPoint(TPoint& p, const TPoint& q, double f) {
    // The program never leaves the default rounding mode, so nearbyint
    // rounds to nearest with halves to even.
    p.X += static_cast<std::int32_t>(std::nearbyint(q.X * f));
    p.Y += static_cast<std::int32_t>(std::nearbyint(q.Y * f));
}
