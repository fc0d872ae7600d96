/*
 * Paints the owned screen model into a QImage in two passes. First, backgrounds and box-drawing
 * strokes are filled in device pixels on a grid of shared rounded edges. Then the other glyphs are
 * drawn in logical pixels with a cached font, which is rebuilt whenever the model's font changes.
 */
#include "app/DrawTextScreen.h"

#include "app/BoxDrawing.h"
#include "app/ScreenFont.h"

#include <QPainter>

namespace {

// Red is the lowest byte, then green, then blue; e.g. 0x0000FF gives pure red.
QColor ColorOf(TColorValue value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Cell edges in device pixels. Neighbouring cells share their edge, so cells
// abut exactly also at a fractional pixel ratio.
class TCellGrid {
public:
    TCellGrid(QSize cell, qreal ratio) : FCell(cell), FRatio(ratio) {}
    int Left(int column) const { return qRound(column * FCell.width() * FRatio); }
    int Top(int row) const { return qRound(row * FCell.height() * FRatio); }
    QRect Span(int column, int row, int count) const
    {
        // The width comes from the next edge, not from a rounded width: a cell width of 9 at ratio
        // 1.5 gives edges 0, 14 and 27, so the cells are 14 and 13 wide with no gap.
        return QRect(Left(column), Top(row), Left(column + count) - Left(column), Top(row + 1) - Top(row));
    }

private:
    QSize FCell;
    qreal FRatio;
};

} // namespace

TDrawTextScreen::TDrawTextScreen() = default;
TDrawTextScreen::~TDrawTextScreen() = default;

const TScreenFont& TDrawTextScreen::Font() const
{
    // The font is made on first use and again whenever the model's font name or size no longer
    // matches it; FFont is mutable so that const size queries can do this.
    if (!FFont || !FFont->Matches(FData.FontName(), FData.FontSize()))
        FFont = std::make_unique<TScreenFont>(FData.FontName(), FData.FontSize());
    return *FFont;
}

QSize TDrawTextScreen::MeasureCell() const
{
    return Font().Cell();
}

int TDrawTextScreen::CellWidth() const
{
    return MeasureCell().width();
}

int TDrawTextScreen::CellHeight() const
{
    return MeasureCell().height();
}

int TDrawTextScreen::PixelWidth() const
{
    return CellWidth() * FData.Columns();
}

int TDrawTextScreen::PixelHeight() const
{
    return CellHeight() * FData.Rows();
}

void TDrawTextScreen::Draw(QImage& target) const
{
    const TScreenFont& font = Font();
    QPainter painter(&target);
    if (!painter.isActive())
        return;
    const qreal ratio = target.devicePixelRatio();
    // Fills go to whole device pixels; glyphs are placed in logical pixels.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    // Fills come first, so glyphs drawn afterwards stay on top of the backgrounds.
    FillCells(painter, font.Cell(), ratio);
    painter.resetTransform();
    DrawGlyphs(painter, font);
}

QImage TDrawTextScreen::Render(qreal devicePixelRatio) const
{
    // The image is sized in device pixels; e.g. 720 logical pixels at ratio 1.5 give 1080.
    QImage image(qRound(PixelWidth() * devicePixelRatio), qRound(PixelHeight() * devicePixelRatio),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    Draw(image);
    return image;
}

// Backgrounds in runs of equal colour along each row, then the line codes.
void TDrawTextScreen::FillCells(QPainter& painter, QSize cell, qreal ratio) const
{
    const TCellGrid grid(cell, ratio);
    const int strokeWidth = BoxStrokeWidth(qRound(cell.width() * ratio));
    const auto& cells = FData.Cells();
    for (int y = 0; y < FData.Rows(); ++y) {
        const int rowStart = y * FData.Columns();
        // Each pass starts where the previous run ended, and the inner loop extends run over cells
        // with the same background, so one fillRect covers the whole run.
        for (int x = 0, run = 0; x < FData.Columns(); x = run) {
            const TColorValue back = cells[rowStart + x]->BackgroundColor;
            for (run = x + 1; run < FData.Columns() && cells[rowStart + run]->BackgroundColor == back;)
                ++run;
            painter.fillRect(grid.Span(x, y, run - x), ColorOf(back));
        }
        for (int x = 0; x < FData.Columns(); ++x) {
            const TTextScreenCharacter& c = *cells[rowStart + x];
            if (IsBoxDrawingCode(c.Character))
                FillBoxDrawing(painter, c.Character, grid.Span(x, y, 1), strokeWidth, ColorOf(c.ForegroundColor));
        }
    }
}

void TDrawTextScreen::DrawGlyphs(QPainter& painter, const TScreenFont& font) const
{
    painter.setFont(font.Font());
    const QSize cell = font.Cell();
    const auto& cells = FData.Cells();
    // Starting from the complement of the first cell's colour makes sure the pen is set when the
    // first glyph drawn has that colour.
    TColorValue pen = ~cells[0]->ForegroundColor;
    for (int i = 0; i < cells.Count(); ++i) {
        const TTextScreenCharacter& c = *cells[i];
        // Box-drawing codes were already filled as strokes by FillCells.
        if (font.IsBlank(c.Character) || IsBoxDrawingCode(c.Character))
            continue;
        if (c.ForegroundColor != pen) {
            pen = c.ForegroundColor;
            painter.setPen(ColorOf(pen));
        }
        const int x = i % FData.Columns();
        const int y = i / FData.Columns();
        painter.drawStaticText(x * cell.width() + font.Offset(c.Character), y * cell.height(), font.Glyph(c.Character));
    }
}
