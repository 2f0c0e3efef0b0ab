/*
 * Gives the car's planned lateral position at any step, straight between rows and constant before
 * the first and after the last.
 */
#include "mapgen/MapPlan.h"

namespace bw::mapgen {

double MapPlan::lineAt(int step) const {
    if (rows.empty()) return 0;
    if (step <= rows.front().step) return rows.front().x();
    for (size_t i = 1; i < rows.size(); ++i) {
        // Stops at the first row at or after the step, so the row before it lies strictly earlier
        // and the divisor is above 0. Between rows at 8 and 16, step 10 gives 0.25. Rows must be
        // in ascending order.
        if (step > rows[i].step) continue;
        const PlannedRow& a = rows[i - 1];
        const PlannedRow& b = rows[i];
        double f = static_cast<double>(step - a.step) / (b.step - a.step);
        return a.x() + (b.x() - a.x()) * f;
    }
    return rows.back().x();
}

}  // namespace bw::mapgen
