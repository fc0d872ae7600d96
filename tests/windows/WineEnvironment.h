#pragma once

#include <cstdlib>

// The environment of every wine program a test starts: the tests' own prefix,
// no debugging chatter, no .NET or browser installers, and no menu entries
// or file types copied into the desktop of the user who runs the tests.
// Wine hands the command line over in the locale's character set.
inline void UseTestWine()
{
    setenv("WINEPREFIX", WINE_PREFIX, 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml,winemenubuilder.exe=", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
}
