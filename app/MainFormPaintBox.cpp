/*
 * Draws the referenced screen bitmap on each paint; the opaque attributes stop Qt from clearing
 * the background beforehand.
 */
#include "app/MainFormPaintBox.h"

#include <QPainter>

TTextScreenPaintBox::TTextScreenPaintBox(const QImage& bitmap, QWidget* parent)
    : QWidget(parent), FBitmap(bitmap)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TTextScreenPaintBox::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawImage(0, 0, FBitmap);
}
