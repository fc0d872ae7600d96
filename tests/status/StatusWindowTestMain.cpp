#include "ModalAnswer.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

// The offscreen platform's screen is as large as a common desktop's, so that
// the status window's eight columns fit it as they would there.
constexpr const char* OffscreenConfig = R"({"screens": [{"name": "desktop", "x": 0, "y": 0,
    "width": 1600, "height": 900, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const QTemporaryDir folder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const std::string configFile = folder.filePath("offscreen.json").toStdString();
        std::ofstream(configFile) << OffscreenConfig;
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile.c_str());
    }
    QApplication application(argc, argv);
    WatchModalWindows();
    return RUN_ALL_TESTS();
}
