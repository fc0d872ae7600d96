// The yardstick: a minimal Qt Widgets window of the main window's size, up to
// its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TPlainWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter(this).fillRect(rect(), QColor(0, 0, 128));
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TPlainWindow window;
    window.setFixedSize(960, 594);
    ReportFirstPaint(window, argc > 1 ? argv[1] : nullptr);
    window.show();
    return application.exec();
}
