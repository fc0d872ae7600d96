#include "PlotSvg.h"

#include <cstdio>

namespace {

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string Colour(const TPlotColour& colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.R, colour.G, colour.B);
    return text;
}

std::string Escaped(const std::string& utf8)
{
    std::string out;
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

const char* AnchorName(TPlotAnchor anchor)
{
    switch (anchor) {
    case TPlotAnchor::Middle:
        return "middle";
    case TPlotAnchor::End:
        return "end";
    default:
        return "start";
    }
}

void AppendLine(std::string& svg, const TPlotLine& line)
{
    svg += "<polyline fill=\"none\" stroke=\"" + Colour(line.Colour) + "\" stroke-width=\"" + Number(line.Width) +
           "\" points=\"";
    for (const TPlotPoint& point : line.Points) {
        svg += Number(point.X);
        svg += ',';
        svg += Number(point.Y);
        svg += ' ';
    }
    svg += "\"/>\n";
}

} // namespace

std::string PlotSvg(const TPlotScene& scene)
{
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "version=\"1.1\" width=\"" + std::to_string(scene.Width) + "\" height=\"" +
                      std::to_string(scene.Height) + "\" font-family=\"DejaVu Sans, sans-serif\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Colour(scene.Background) + "\"/>\n";
    for (const TPlotRect& rect : scene.Rects)
        svg += "<rect x=\"" + Number(rect.X) + "\" y=\"" + Number(rect.Y) + "\" width=\"" + Number(rect.Width) +
               "\" height=\"" + Number(rect.Height) + "\" fill=\"" + Colour(rect.Fill) + "\"/>\n";
    for (const TPlotLine& line : scene.Lines)
        AppendLine(svg, line);
    for (const TPlotText& text : scene.Texts)
        svg += "<text x=\"" + Number(text.X) + "\" y=\"" + Number(text.Y) + "\" font-size=\"" +
               std::to_string(text.PixelSize) + "\" fill=\"" + Colour(text.Colour) + "\" text-anchor=\"" +
               AnchorName(text.Anchor) + "\">" + Escaped(text.Utf8) + "</text>\n";
    svg += "</svg>\n";
    return svg;
}
