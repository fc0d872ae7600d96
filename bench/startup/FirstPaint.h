#pragma once

class QWidget;

// Watches widget until its first paint has been carried out, then prints the
// milliseconds since launchNs (CLOCK_REALTIME nanoseconds, taken by the
// launcher just before it started this process) and quits the application.
void ReportFirstPaint(QWidget& widget, const char* launchNs);
