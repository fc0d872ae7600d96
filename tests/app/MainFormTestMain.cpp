#include "app/ZELApplication.h"
#include "tests/common/GuiTestMain.h"

// A small screen, on which the main window at its standard size does not fit.
constexpr QSize SmallScreen {800, 600};

int main(int argc, char** argv)
{
    return RunGuiTests<TZELApplication>(argc, argv, SmallScreen);
}
