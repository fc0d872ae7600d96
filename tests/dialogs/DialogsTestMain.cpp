/*
 * Runs the dialog tests on the desktop screen, titling the application ZEL10PROG.
 */
#include "dialogs/MessageDialog.h"
#include "tests/common/GuiTestMain.h"

int main(int argc, char** argv)
{
    return RunGuiTests<QApplication>(argc, argv, DesktopScreen, [] { SetApplicationTitle(QStringLiteral("ZEL10PROG")); });
}
