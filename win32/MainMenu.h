#pragma once

#include <windows.h>

#include <functional>

// The commands of the main menu, as WM_COMMAND identifiers.
enum TMenuCommand : UINT {
    cmDump = 101,
    cmLoad,
    cmVerify,
    cmSave,
    cmRead,
    cmInitProgram,
    cmInitController,
    cmExit,
    cmSelectPort,
    cmStatus,
    cmInfo,
};

// "&FILE" and "&OPTION" with their items, the shortcut keys named beside
// them; a command for which available is false stands greyed.
HMENU CreateMainMenu(const std::function<bool(TMenuCommand)>& available);

// F5 DUMP, F6 VERIFY, F7 SAVE, F8 INIT ZEL-TYPE, F9 STATUS. The system
// passes no key of a greyed item on.
HACCEL CreateMainAccelerators();
