#pragma once

#include "tools/zelctl/plot/PlotScene.h"

#include <string>

// The scene as an SVG document (SVG 1.1, UTF-8).
std::string PlotSvg(const TPlotScene& scene);
