/*
 * Runs the status form tests through RunGuiTests with QApplication as the application type.
 */
#include "tests/common/GuiTestMain.h"

int main(int argc, char** argv)
{
    return RunGuiTests<QApplication>(argc, argv);
}
