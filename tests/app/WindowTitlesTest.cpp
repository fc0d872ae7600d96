#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"
#include "tests/common/XSession.h"

#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

// The titles of the program's windows as the window system holds them, on a
// virtual X server with a window manager: exactly the captions, nothing added.
namespace {

// _NET_WM_NAME of every window the window manager manages.
QStringList ManagedWindowTitles(const TXSession& session)
{
    const QString list = QString::fromStdString(session.Output({"xprop", "-root", "_NET_CLIENT_LIST"}));
    const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    const QRegularExpression name(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"\\s*$"));
    QStringList titles;
    for (const auto& window : id.globalMatch(list.section(QLatin1Char('#'), 1))) {
        const auto match = name.match(
            QString::fromStdString(session.Output({"xprop", "-id", window.captured().toStdString(), "_NET_WM_NAME"})));
        titles << (match.hasMatch() ? match.captured(1) : QStringLiteral("(no name)"));
    }
    titles.sort();
    return titles;
}

TEST(WindowTitles, AreExactlyTheCaptionsOnTheWindowSystem)
{
    const TXSession session("1280x1024", true);
    if (!session.Usable())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    ASSERT_TRUE(session.Started()) << session.Failure();
    ASSERT_FALSE(FindInPath("xprop").empty()) << "xprop (x11-utils) is missing";
    // A copy, so that its settings file lies in the test's folder.
    TTempFolder installation;
    const std::string probe = installation.Path("zel10prog");
    std::filesystem::copy_file(ZEL_WINDOW_PROBE_EXECUTABLE, probe);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QString::fromStdString(probe), {});
    ASSERT_TRUE(program.waitForStarted(static_cast<int>(WaitLimit.count())));
    const QStringList expected{"DUMP", "INFO", "LOAD", "RS232-MODE", "STATUS", "VERIFY", "ZEL10PROG"};
    QStringList titles;
    WaitUntil([&] {
        titles = ManagedWindowTitles(session);
        return titles.size() >= expected.size();
    });
    program.terminate();
    program.waitForFinished(5000);
    EXPECT_EQ(titles.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
}

} // namespace
