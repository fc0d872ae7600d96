#include "MessageDialog.h"
#include "ModalAnswer.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetApplicationTitle(QStringLiteral("ZEL10PROG"));
    WatchModalWindows();
    return RUN_ALL_TESTS();
}
