#pragma once

#include "tools/zelctl/plot/PlotScene.h"

#include <string>

// Whether this build can paint PNG pictures (it needs Qt).
bool PlotPngAvailable();
// The scene painted, as the bytes of a PNG file; "" where this build cannot.
std::string PlotPng(const TPlotScene& scene);
