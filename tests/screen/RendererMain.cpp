#include <QGuiApplication>

#include <gtest/gtest.h>

// The renderer needs a font database, which only a GUI application provides.
// Off screen unless told otherwise, so that listing the tests at build time
// needs no display either.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
