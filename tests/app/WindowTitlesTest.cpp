#include "TestFiles.h"
#include "VirtualDisplay.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <filesystem>

// The titles of the program's windows as the window system holds them, on a
// virtual X server with a window manager: exactly the captions, nothing added.
namespace {

// _NET_WM_NAME of every window the window manager manages.
QStringList ManagedWindowTitles(const TVirtualDisplay& display)
{
    const QString list = display.Tool(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST"});
    const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    const QRegularExpression name(QStringLiteral("^_NET_WM_NAME\\(UTF8_STRING\\) = \"(.*)\"\\s*$"));
    QStringList titles;
    for (const auto& window : id.globalMatch(list.section(QLatin1Char('#'), 1))) {
        const auto match = name.match(display.Tool(QStringLiteral("xprop"), {"-id", window.captured(), "_NET_WM_NAME"}));
        titles << (match.hasMatch() ? match.captured(1) : QStringLiteral("(no name)"));
    }
    titles.sort();
    return titles;
}

TEST(WindowTitles, AreExactlyTheCaptionsOnTheWindowSystem)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty()) << "xprop (x11-utils) is missing";
    // A copy, so that its settings file lies in the test's folder.
    TTempFolder installation;
    const std::string probe = installation.Path("zel10prog");
    std::filesystem::copy_file(ZEL_WINDOW_PROBE_EXECUTABLE, probe);
    TVirtualDisplay display(xvfb, QStringLiteral("1280x1024"), openbox);
    ASSERT_FALSE(display.Name().isEmpty()) << "Xvfb with openbox did not start";

    QProcess program;
    program.setProcessEnvironment(display.Environment());
    program.start(QString::fromStdString(probe), {});
    ASSERT_TRUE(program.waitForStarted(VirtualDisplay::WaitMs));
    const QStringList expected{"DUMP", "INFO", "LOAD", "RS232-MODE", "STATUS", "VERIFY", "ZEL10PROG"};
    QStringList titles;
    VirtualDisplay::WaitFor([&] {
        titles = ManagedWindowTitles(display);
        return titles.size() >= expected.size();
    });
    program.terminate();
    program.waitForFinished(5000);
    EXPECT_EQ(titles.join(QStringLiteral(" | ")).toStdString(), expected.join(QStringLiteral(" | ")).toStdString());
}

} // namespace
