#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct TOptionRow {
    const char* Name;
    const char* Option;
    const char* Begins; // what standard output begins with
    const char* Holds;  // and what it holds somewhere; nullptr: nothing but Begins
};

class ProgramOption : public testing::TestWithParam<TOptionRow> {};

// --version and --help answer without a display: on the X platform with no X
// server, a program that opened a window could not even start.
TEST_P(ProgramOption, AnswersWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(ZEL10PROG_EXECUTABLE), {QString::fromUtf8(GetParam().Option)});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const std::string out = program.readAllStandardOutput().toStdString();
    if (GetParam().Holds) {
        EXPECT_EQ(out.rfind(GetParam().Begins, 0), 0U) << out;
        EXPECT_NE(out.find(GetParam().Holds), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, GetParam().Begins);
    }
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Options, ProgramOption,
    testing::Values(TOptionRow {"Version", "--version", "ZEL10PROG " ZEL_PROJECT_VERSION "\n", nullptr},
                    TOptionRow {"Help", "--help", "Aufruf: zel10prog [--help | --version]\n",
                                "~/.config/zel10prog/"},
                    // The settings file's lines as an editor counts them, and as
                    // its faults name them.
                    TOptionRow {"HelpDataFolderLine", "--help", "Aufruf: zel10prog [--help | --version]\n",
                                "Zeile 39 der Datenordner"},
                    TOptionRow {"HelpPortLine", "--help", "Aufruf: zel10prog [--help | --version]\n",
                                "Zeile 47 die Schnittstelle"}),
    [](const testing::TestParamInfo<TOptionRow>& info) { return std::string(info.param.Name); });

} // namespace
