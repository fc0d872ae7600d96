/*
 * Gives the plot's colours: four fixed colours for the kinds drawn as lanes, and for traces, hues
 * spread around the circle by the golden angle and turned from HSL into RGB bytes.
 */
#include "tools/zelctl/plot/PlotColours.h"

#include <array>
#include <cmath>

namespace {

// HSL to RGB; hue in degrees, saturation and lightness from 0 to 1.
TPlotColour Hsl(double hue, double saturation, double lightness)
{
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double sector = std::fmod(hue, 360.0) / 60.0;
    // The second-largest component rises and falls across each 60-degree sector.
    const double second = chroma * (1 - std::abs(std::fmod(sector, 2.0) - 1));
    const std::array<std::array<double, 3>, 6> rgb = {{{chroma, second, 0},
                                                       {second, chroma, 0},
                                                       {0, chroma, second},
                                                       {0, second, chroma},
                                                       {second, 0, chroma},
                                                       {chroma, 0, second}}};
    // For a hue that is not negative, sector lies in [0, 6). Hue 210 gives sector 3.5, so second =
    // chroma * 0.5 and the row {0, second, chroma} applies, with blue strongest.
    const auto& c = rgb[static_cast<std::size_t>(sector) % 6];
    const double m = lightness - chroma / 2;
    const auto byte = [m](double v) { return static_cast<uint8_t>(std::lround((v + m) * 255)); };
    return {byte(c[0]), byte(c[1]), byte(c[2])};
}

} // namespace

TPlotColour PlotKindColour(TStatusKind kind)
{
    static const std::array<TPlotColour, 4> colours = {
        TPlotColour {0, 140, 60}, TPlotColour {205, 40, 40}, TPlotColour {40, 80, 200}, TPlotColour {215, 130, 0}};
    // Kinds past the fourth get the default TPlotColour, 0, 0, 0.
    return kind < colours.size() ? colours[kind] : TPlotColour {};
}

TPlotColour PlotTraceColour(std::size_t index)
{
    constexpr double GoldenAngle = 137.50776405;
    // Index 0 starts at hue 210, index 1 falls at about 347.5, and index 2 at about 125.0 after
    // wrapping past 360.
    const double hue = std::fmod(210.0 + GoldenAngle * static_cast<double>(index), 360.0);
    // Even indexes get lightness 0.42 and odd ones 0.32.
    return Hsl(hue, 0.85, index % 2 == 0 ? 0.42 : 0.32);
}
