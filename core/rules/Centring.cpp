// Centring arithmetic, without the platform, so it is tested natively.
#include "core/rules/Centring.h"

#include <cmath>

double CentredEdge(double screenTwips, double windowTwips) {
    return std::trunc(std::round(screenTwips - windowTwips) / 2.0);
}
