#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// --version answers without a display: on the X platform with no X server, a
// program that opened a window could not even start.
TEST(ProgramVersion, PrintsTheNameAndVersionWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZEL10PROG_EXECUTABLE), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(program.readAllStandardOutput().toStdString(), "ZEL10PROG " ZEL_PROJECT_VERSION "\n");
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

} // namespace
