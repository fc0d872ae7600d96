/*
 * Chooses value-axis ticks and time-tick steps and formats their labels. NicePlotAxis takes a 1, 2
 * or 5 step from the range and the tick budget, never finer than minStep. It snaps Min and Max
 * outward to multiples of the step and widens a flat axis to two intervals. PlotTimeStep walks a
 * fixed ladder of steps in seconds, and PlotTimeLabel picks seconds, minutes, hours or days from
 * the step.
 */
#include "tools/zelctl/plot/PlotTicks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The smallest step of 1, 2 or 5 times a power of ten not below rough.
double NiceStep(double rough)
{
    // For example, rough 3.4 fails 1 and 2 and returns 5; rough 0.34 returns 0.5. The 1e-9 slack
    // keeps a rough value of exactly 2 at 2.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough * (1 - 1e-9))
            return factor * power;
    return 10 * power;
}

int Decimals(double step)
{
    // Steps below 1 need as many decimals as leading places: 0.5 gives 1 and 0.05 gives 2.
    return step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
}

} // namespace

TPlotAxis NicePlotAxis(double low, double high, int maxTicks, double minStep)
{
    TPlotAxis axis;
    const int intervals = std::max(maxTicks, 2);
    // For example, low 0, high 100 and maxTicks 6 give a rough step of 16.7, then 20, so ticks run
    // 0, 20, ..., 100.
    axis.Step = std::max(NiceStep(std::max(high - low, minStep) / intervals), minStep);
    axis.Min = std::floor(low / axis.Step + 1e-9) * axis.Step;
    axis.Max = std::ceil(high / axis.Step - 1e-9) * axis.Step;
    // A flat trace (or one a step apart) sits inside the axis, not on its edge.
    while (std::lround((axis.Max - axis.Min) / axis.Step) < 2) {
        if (axis.Min >= axis.Step)
            axis.Min -= axis.Step;
        axis.Max += axis.Step;
    }
    const long count = std::lround((axis.Max - axis.Min) / axis.Step);
    for (long i = 0; i <= count; ++i)
        axis.Ticks.push_back(axis.Min + static_cast<double>(i) * axis.Step);
    return axis;
}

std::string PlotTickLabel(double value, double step)
{
    char text[32];
    // Values within half a step of zero print as 0, so a rounding residue cannot print as "-0.0".
    const double shown = std::abs(value) < step / 2 ? 0.0 : value;
    std::snprintf(text, sizeof text, "%.*f", Decimals(step), shown);
    return text;
}

double PlotTimeStep(double spanSeconds, double width, double minSpacing)
{
    static const double steps[] = {0.1,  0.2,  0.5,  1,    2,     5,     10,    15,    30,    60,
                                   120,  300,  600,  900,  1800,  3600,  7200,  10800, 21600, 43200,
                                   86400, 172800, 604800, 1209600, 2419200};
    for (const double step : steps)
        if (width * step / spanSeconds >= minSpacing)
            return step;
    // When no step on the ladder is wide enough, the whole span becomes one interval.
    return spanSeconds;
}

std::string PlotTimeLabel(double seconds, double step)
{
    char text[32];
    // With step 30, 45 s prints as "45 s"; with step 120, 90 s prints as "1.5 min".
    if (step < 1)
        std::snprintf(text, sizeof text, "%.1f s", seconds);
    else if (step < 60)
        std::snprintf(text, sizeof text, "%.0f s", seconds);
    else if (step < 3600)
        std::snprintf(text, sizeof text, "%g min", seconds / 60);
    else if (step < 86400)
        std::snprintf(text, sizeof text, "%g h", seconds / 3600);
    else
        std::snprintf(text, sizeof text, "%g d", seconds / 86400);
    return text;
}
