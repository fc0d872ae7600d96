#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

// Helpers for tests that run the real program on a virtual X server.
namespace VirtualDisplay {

constexpr int WaitMs = 20000;

// Standard output of a tool that ran to its end with success, or "".
inline QString RunTool(const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    if (!tool.waitForFinished(WaitMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Polls until found gives true or the wait runs out; true when it was found.
inline bool WaitFor(const std::function<bool()>& found)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < WaitMs) {
        if (found())
            return true;
        QThread::msleep(100);
    }
    return false;
}

} // namespace VirtualDisplay

// A virtual X server on a free display of the given size, stopped with the
// object; with a window manager on it when asked for.
class TVirtualDisplay {
public:
    TVirtualDisplay(const QString& xvfb, const QString& size, const QString& windowManager = {})
    {
        FServer.start(xvfb, {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp"});
        QElapsedTimer waited;
        waited.start();
        while (!FServer.canReadLine() && waited.elapsed() < VirtualDisplay::WaitMs)
            FServer.waitForReadyRead(100);
        const QString number = QString::fromLatin1(FServer.readLine()).trimmed();
        if (number.isEmpty())
            return;
        FName = QStringLiteral(":") + number;
        if (windowManager.isEmpty())
            return;
        FManager.setProcessEnvironment(Environment());
        FManager.start(windowManager, {});
        // The manager is up once it has claimed the root window.
        if (!VirtualDisplay::WaitFor([this] { return ManagerRunning(); }))
            FName.clear();
    }
    ~TVirtualDisplay()
    {
        for (QProcess* process : {&FManager, &FServer}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }
    // ":n", or "" when the server (or the window manager) did not come up.
    const QString& Name() const { return FName; }
    // The system's environment for programs on this display.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), FName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return environment;
    }
    // Runs an X tool against this display.
    QString Tool(const QString& program, const QStringList& arguments) const
    {
        return VirtualDisplay::RunTool(QStandardPaths::findExecutable(program), arguments, Environment());
    }

private:
    bool ManagerRunning() const
    {
        return Tool(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QStringLiteral("window id"));
    }

    QProcess FServer;
    QProcess FManager;
    QString FName;
};
