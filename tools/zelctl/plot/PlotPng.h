#pragma once

#include "PlotScene.h"

#include <string>

// Whether this build can paint PNG pictures (it needs Qt).
bool PlotPngAvailable();
// Paints the scene and saves it as a PNG file; "" on success, else why not.
std::string WritePlotPng(const TPlotScene& scene, const std::string& path);
