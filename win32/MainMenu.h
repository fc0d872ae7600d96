#pragma once

#include <windows.h>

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
// them.
HMENU CreateMainMenu();

// F5 DUMP, F6 VERIFY, F7 SAVE, F8 INIT ZEL-TYPE, F9 STATUS.
HACCEL CreateMainAccelerators();
