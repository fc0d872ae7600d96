/*
 * Prints, once, the milliseconds from a launch time to a widget's first paint, then quits the
 * application. ReportFirstPaint parents a TFirstPaintWatch to the widget, which ties the watch's
 * lifetime to the widget, and installs it as the widget's event filter. The filter reacts only to
 * the first Paint event and defers the measurement to a zero-delay timer.
 */
#include "bench/startup/FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long NowNs()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // CLOCK_REALTIME matches the nanoseconds the launcher took in another process; 2 s and 5 ns
    // give 2000000005.
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

class TFirstPaintWatch : public QObject {
public:
    explicit TFirstPaintWatch(long long launchNs) : FLaunchNs(launchNs) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !FSeen) {
            FSeen = true;
            // Measured once the paint and the flush that follows it are done.
            QTimer::singleShot(0, this, [this] {
                std::printf("%.3f\n", static_cast<double>(NowNs() - FLaunchNs) / 1e6);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        // Returning the base result lets every event, the paint included, still reach the widget.
        return QObject::eventFilter(watched, event);
    }

private:
    long long FLaunchNs;
    // Keeps later paints from scheduling further timers and printing again.
    bool FSeen = false;
};

} // namespace

void ReportFirstPaint(QWidget& widget, const char* launchNs)
{
    auto* watch = new TFirstPaintWatch(launchNs ? std::atoll(launchNs) : NowNs());
    watch->setParent(&widget);
    widget.installEventFilter(watch);
}
