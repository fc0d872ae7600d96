#include "app/ZELApplication.h"
#include "tests/common/WindowManagerTestMain.h"

#include <QTemporaryDir>

// A laptop screen of 1366 x 768 pixels scaled to 150 %, under a window manager.
int main(int argc, char** argv)
{
    // Qt's file dialogs remember their columns in the user's configuration;
    // what an earlier run left there must not decide what these tests see.
    const QTemporaryDir configuration;
    setenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit().constData(), 1);
    return RunWindowManagerTests<TZELApplication>(argc, argv, "1366x768", "1.5");
}
