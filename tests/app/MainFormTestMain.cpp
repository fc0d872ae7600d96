#include "ModalAnswer.h"
#include "ZELApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TZELApplication application(argc, argv);
    WatchModalWindows();
    return RUN_ALL_TESTS();
}
