#pragma once

#include "screen/TextScreen.h"

#include <QImage>
#include <QSize>

#include <memory>

class QPainter;
class TScreenFont;

// Paints the character grid it owns into an image, one cell of the size of
// "W" in the model's font per character, every code as its code page 437 glyph.
class TDrawTextScreen {
public:
    TDrawTextScreen();
    ~TDrawTextScreen();
    TDrawTextScreen(const TDrawTextScreen&) = delete;
    TDrawTextScreen& operator=(const TDrawTextScreen&) = delete;

    TTextScreenData& Data() { return FData; }
    const TTextScreenData& Data() const { return FData; }

    // Cell and screen sizes in logical pixels.
    QSize MeasureCell() const;
    int CellWidth() const;
    int CellHeight() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // Paints every cell at the target's device pixel ratio, from its top left.
    void Draw(QImage& target) const;
    // A new image of PixelWidth x PixelHeight logical pixels holding the screen.
    QImage Render(qreal devicePixelRatio) const;

private:
    const TScreenFont& Font() const;
    void FillCells(QPainter& painter, QSize cell, qreal ratio) const;
    void DrawGlyphs(QPainter& painter, const TScreenFont& font) const;

    TTextScreenData FData;
    // Rebuilt when the model's font changes; measuring and laying out the
    // glyphs anew for every draw would cost more than the drawing itself.
    mutable std::unique_ptr<TScreenFont> FFont;
};
