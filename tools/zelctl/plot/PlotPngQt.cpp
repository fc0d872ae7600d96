#include "tools/zelctl/plot/PlotPng.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <QTemporaryDir>

#include <memory>

namespace {

QColor Colour(const TPlotColour& colour)
{
    return QColor(colour.R, colour.G, colour.B);
}

// Starting a GUI application looks into the user's runtime folder
// (XDG_RUNTIME_DIR); where none is set, Qt warns on stderr and makes one in
// the temporary folder, which stays behind. A private one serves instead,
// removed with this object.
class TRuntimeFolder {
public:
    TRuntimeFolder()
    {
        if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            return;
        FFolder = std::make_unique<QTemporaryDir>();
        if (FFolder->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(FFolder->path()));
    }
    ~TRuntimeFolder()
    {
        if (FFolder)
            qunsetenv("XDG_RUNTIME_DIR");
    }
    TRuntimeFolder(const TRuntimeFolder&) = delete;
    TRuntimeFolder& operator=(const TRuntimeFolder&) = delete;

private:
    std::unique_ptr<QTemporaryDir> FFolder;
};

// Text needs the fonts of a GUI application: one for the length of the
// painting unless there is one; without a display Qt's offscreen platform
// serves.
std::unique_ptr<QGuiApplication> GuiApplication()
{
    if (QCoreApplication::instance())
        return nullptr;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zelctl";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

void DrawText(QPainter& painter, const TPlotText& text)
{
    QFont font = painter.font();
    font.setPixelSize(text.PixelSize);
    painter.setFont(font);
    painter.setPen(Colour(text.Colour));
    const QString utf8 = QString::fromUtf8(text.Utf8);
    const double width = painter.fontMetrics().horizontalAdvance(utf8);
    const double x = text.Anchor == TPlotAnchor::End ? text.X - width
                     : text.Anchor == TPlotAnchor::Middle ? text.X - width / 2
                                                           : text.X;
    painter.drawText(QPointF(x, text.Y), utf8);
}

// In pieces: the stroker takes far longer for one long polyline that crosses
// itself than for its pieces.
void DrawLine(QPainter& painter, const TPlotLine& line)
{
    constexpr std::size_t Piece = 16;
    QPen pen(Colour(line.Colour));
    pen.setWidthF(line.Width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    QPolygonF polygon;
    for (std::size_t start = 0; start + 1 < line.Points.size(); start += Piece) {
        polygon.clear();
        for (std::size_t i = start; i < line.Points.size() && i <= start + Piece; ++i)
            polygon.append(QPointF(line.Points[i].X, line.Points[i].Y));
        painter.drawPolyline(polygon);
    }
}

QImage Painted(const TPlotScene& scene)
{
    QImage image(scene.Width, scene.Height, QImage::Format_RGB32);
    image.fill(Colour(scene.Background));
    QPainter painter(&image);
    for (const TPlotRect& rect : scene.Rects)
        painter.fillRect(QRectF(rect.X, rect.Y, rect.Width, rect.Height), Colour(rect.Fill));
    painter.setRenderHint(QPainter::Antialiasing);
    for (const TPlotLine& line : scene.Lines)
        DrawLine(painter, line);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TPlotText& text : scene.Texts)
        DrawText(painter, text);
    return image;
}

} // namespace

bool PlotPngAvailable()
{
    return true;
}

std::string PlotPng(const TPlotScene& scene)
{
    const TRuntimeFolder runtime;
    const std::unique_ptr<QGuiApplication> application = GuiApplication();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Painted(scene).save(&buffer, "PNG");
    return bytes.toStdString();
}
