#pragma once

#include <string>
#include <vector>

// A value axis with ticks at 1, 2 or 5 times a power of ten, running from a
// tick at or below the lowest value to one at or above the highest.
struct TPlotAxis {
    double Min = 0, Max = 1, Step = 1;
    std::vector<double> Ticks; // Min, Min + Step, ..., Max
};

// At most maxTicks + 1 ticks and at least three; no step finer than
// minStep (1 for whole numbers).
TPlotAxis NicePlotAxis(double low, double high, int maxTicks, double minStep);
// A tick's label, with as many decimals as the step needs.
std::string PlotTickLabel(double value, double step);

// The step between time ticks, in seconds, that leaves at least minSpacing
// pixels between them over width pixels.
double PlotTimeStep(double spanSeconds, double width, double minSpacing);
// A time tick's label from the first row: "30 s", "1.5 min", "2 h".
std::string PlotTimeLabel(double seconds, double step);
