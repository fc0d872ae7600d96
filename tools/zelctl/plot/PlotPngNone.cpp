#include "tools/zelctl/plot/PlotPng.h"

// A build without Qt writes SVG only.
bool PlotPngAvailable()
{
    return false;
}

std::string PlotPng(const TPlotScene&)
{
    return std::string();
}
