// The yardstick: a minimal Qt Widgets window of the main window's size, up to
// its first paint. With "text" as second argument it also draws one line of
// text, which costs it the loading of Qt's font database, as any window with
// a menu or a label pays (shown for information beside the yardstick).
#include "bench/startup/FirstPaint.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TPlainWindow : public QWidget {
public:
    explicit TPlainWindow(bool withText) : FWithText(withText) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 128));
        if (FWithText)
            painter.drawText(10, 20, QStringLiteral("ZEL10PROG"));
    }

private:
    bool FWithText;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TPlainWindow window(argc > 2 && QString::fromLocal8Bit(argv[2]) == QStringLiteral("text"));
    window.setFixedSize(960, 594);
    ReportFirstPaint(window, argc > 1 ? argv[1] : nullptr);
    window.show();
    return application.exec();
}
