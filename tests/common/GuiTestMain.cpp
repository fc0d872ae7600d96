/*
 * Writes a one-screen offscreen configuration at 96 DPI and device pixel ratio 1 into a temporary
 * folder and points QT_QPA_PLATFORM at it. RunGuiTests builds this object before the application
 * object, which reads the variable.
 */
#include "tests/common/GuiTestMain.h"

#include <fstream>

TOffscreenDesktop::TOffscreenDesktop(QSize screen)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // When another platform is named, the environment is left untouched.
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const std::string configFile = FFolder.filePath(QStringLiteral("offscreen.json")).toStdString();
    std::ofstream(configFile) << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": )" << screen.width()
                              << R"(, "height": )" << screen.height()
                              << R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + configFile.c_str());
}
