#include "GuiTestMain.h"
#include "MessageDialog.h"

int main(int argc, char** argv)
{
    return RunGuiTests<QApplication>(argc, argv, DesktopScreen, [] { SetApplicationTitle(QStringLiteral("ZEL10PROG")); });
}
