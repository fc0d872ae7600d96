#pragma once

#include <QImage>
#include <QWidget>

// The main window's client area: copies the screen bitmap at its top left
// corner and paints nothing else, so nothing flickers behind it.
class TTextScreenPaintBox : public QWidget {
public:
    TTextScreenPaintBox(const QImage& bitmap, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& FBitmap;
};
