/*
 * Writes a TPlotScene as an SVG 1.1 string. It emits a full-size background rect, then the scene's
 * rects, then every line inside a group with no fill and bevel joins, then every text inside a
 * group that carries the font family and size 11. Every coordinate passes through Tenths, so each
 * number has at most one decimal. Consecutive lines of equal colour and width share one path
 * element, whose data TPathData writes as relative steps. Attributes equal to the defaults (width
 * 1, size 11, start anchor, a default-constructed colour) are left out.
 */
#include "tools/zelctl/plot/PlotSvg.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Coordinates in tenths of a pixel, so that relative steps add up exactly.
long Tenths(double value)
{
    // lround rounds halves away from zero: 1.25 becomes 12.5 and then 13 tenths.
    return std::lround(value * 10);
}

// A number of tenths as short as SVG allows: "12", "12.5", "-0.5".
void AppendTenths(std::string& svg, long tenths)
{
    char text[24];
    // Whole numbers drop the decimal, so 120 tenths is written "12".
    if (tenths % 10 == 0)
        std::snprintf(text, sizeof text, "%ld", tenths / 10);
    else
        std::snprintf(text, sizeof text, "%s%ld.%ld", tenths < 0 ? "-" : "", std::labs(tenths) / 10, std::labs(tenths) % 10);
    svg += text;
}

std::string Number(double value)
{
    std::string text;
    AppendTenths(text, Tenths(value));
    return text;
}

std::string Colour(const TPlotColour& colour)
{
    char text[8];
    // The buffer holds '#', six hex digits and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.R, colour.G, colour.B);
    return text;
}

std::string Escaped(const std::string& utf8)
{
    std::string out;
    // Works byte by byte. UTF-8 multibyte sequences pass through unchanged, since none of their
    // bytes equals these ASCII characters.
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

// Path data in relative steps from the pen's position, horizontal and
// vertical ones by h and v: the shortest form for traces of a few points per
// pixel column.
class TPathData {
public:
    explicit TPathData(std::string& svg) : FSvg(svg) {}

    void Add(const std::vector<TPlotPoint>& points)
    {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const long x = Tenths(points[i].X), y = Tenths(points[i].Y);
            // FX and FY persist across Add calls, so a later line's moveto is relative to the
            // previous line's last point. For a path's first line they start at 0, which makes its
            // moveto absolute.
            const long dx = x - FX, dy = y - FY;
            if (i == 0) {
                Pair('m', dx, dy);
            } else if (dy == 0) {
                Step('h', dx);
            } else if (dx == 0) {
                Step('v', dy);
            } else {
                Pair('l', dx, dy);
            }
            FX = x;
            FY = y;
        }
    }

private:
    void Command(char command)
    {
        // A repeated command letter is left out and a space separates the numbers, as in "h5 3".
        if (command != FLast)
            FSvg += command;
        else
            FSvg += ' ';
        FLast = command;
    }

    void Step(char command, long d)
    {
        Command(command);
        // A minus sign already separates numbers, so the space is dropped: "h5-3".
        if (d < 0 && FSvg.back() == ' ')
            FSvg.pop_back();
        AppendTenths(FSvg, d);
    }

    void Pair(char command, long dx, long dy)
    {
        Step(command, dx);
        // A non-negative dy needs a space to part it from dx; a negative dy is parted by its minus
        // sign.
        if (dy >= 0)
            FSvg += ' ';
        AppendTenths(FSvg, dy);
        // After a moveto further pairs would be linetos: always name the next command.
        if (command == 'm')
            FLast = 0;
    }

    std::string& FSvg;
    long FX = 0, FY = 0;
    char FLast = 0;
};

bool SameStyle(const TPlotLine& a, const TPlotLine& b)
{
    // Widths are compared exactly, so only identical values merge.
    return a.Colour == b.Colour && a.Width == b.Width;
}

// Lines of one colour and width that follow each other become one path.
void AppendLines(std::string& svg, const std::vector<TPlotLine>& lines)
{
    // The inner loop advances i, and each outer pass starts a new path at the first line with a
    // different style.
    for (std::size_t i = 0; i < lines.size();) {
        svg += "<path stroke=\"" + Colour(lines[i].Colour) + "\"";
        if (lines[i].Width != 1.0)
            svg += " stroke-width=\"" + Number(lines[i].Width) + "\"";
        svg += " d=\"";
        // A fresh TPathData per path resets the pen to the origin and clears the last command.
        TPathData data(svg);
        const std::size_t first = i;
        for (; i < lines.size() && SameStyle(lines[i], lines[first]); ++i)
            data.Add(lines[i].Points);
        svg += "\"/>\n";
    }
}

void AppendText(std::string& svg, const TPlotText& text)
{
    svg += "<text x=\"" + Number(text.X) + "\" y=\"" + Number(text.Y) + "\"";
    if (text.PixelSize != 11)
        svg += " font-size=\"" + std::to_string(text.PixelSize) + "\"";
    if (!(text.Colour == TPlotColour {}))
        svg += " fill=\"" + Colour(text.Colour) + "\"";
    if (text.Anchor != TPlotAnchor::Start)
        svg += std::string(" text-anchor=\"") + AnchorName(text.Anchor) + "\"";
    svg += ">" + Escaped(text.Utf8) + "</text>\n";
}

} // namespace

std::string PlotSvg(const TPlotScene& scene)
{
    const std::string width = std::to_string(scene.Width), height = std::to_string(scene.Height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "version=\"1.1\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width +
                      " " + height + "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + Colour(scene.Background) + "\"/>\n";
    for (const TPlotRect& rect : scene.Rects)
        svg += "<rect x=\"" + Number(rect.X) + "\" y=\"" + Number(rect.Y) + "\" width=\"" + Number(rect.Width) +
               "\" height=\"" + Number(rect.Height) + "\" fill=\"" + Colour(rect.Fill) + "\"/>\n";
    // fill none keeps the polylines from being filled as shapes.
    svg += "<g fill=\"none\" stroke-linejoin=\"bevel\">\n";
    AppendLines(svg, scene.Lines);
    svg += "</g>\n<g font-family=\"DejaVu Sans, sans-serif\" font-size=\"11\">\n";
    for (const TPlotText& text : scene.Texts)
        AppendText(svg, text);
    svg += "</g>\n</svg>\n";
    return svg;
}
