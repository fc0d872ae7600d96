#include "tests/common/GuiTestMain.h"

#include <QGuiApplication>

// The renderer needs a font database, which only a GUI application provides.
int main(int argc, char** argv)
{
    return RunGuiTests<QGuiApplication>(argc, argv);
}
