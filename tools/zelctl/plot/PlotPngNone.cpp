#include "PlotPng.h"

// A build without Qt writes SVG only.
bool PlotPngAvailable()
{
    return false;
}

std::string WritePlotPng(const TPlotScene&, const std::string&)
{
    return "PNG ist in diesem Build nicht verfügbar (ohne Qt gebaut); SVG geht.";
}
