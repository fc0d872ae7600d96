#include "MainForm.h"
#include "ZELApplication.h"

#include <iostream>
#include <string_view>

namespace {

// Also the source of the manual page.
const char* const ProgramHelp =
    "Aufruf: zel10prog [--help | --version]\n"
    "\n"
    "Programmier-Software für die Steuerungen ZEL-16/N, ZEL-32/N und ZEL-64/N:\n"
    "schreibt ein Programm über RS-232 in die Steuerung (DUMP), liest es zurück\n"
    "(LOAD), vergleicht beide (VERIFY), hält Programme in Dateien (*.ZEL) und\n"
    "zeigt den Zustand der Steuerung laufend an (STATUS).\n"
    "\n"
    "Einstellungen:\n"
    "  ZEL9PROG.INI und der Ordner ports/ liegen neben dem Programm, wenn dessen\n"
    "  Ordner beschreibbar ist oder ZEL9PROG.INI schon enthält. Sonst (etwa unter\n"
    "  /usr/bin) liegen sie in $XDG_CONFIG_HOME/zel10prog/, ohne XDG_CONFIG_HOME\n"
    "  in ~/.config/zel10prog/; der Ordner entsteht beim ersten Speichern, und\n"
    "  der Datenordner ist dann zunächst der persönliche Ordner.\n"
    "\n"
    "Schnittstellen:\n"
    "  COMn ist der symbolische Link ports/COMn auf ein Gerät (zelctl ports link),\n"
    "  sonst /dev/ttyS<n-1>. Der Zugriff auf serielle Geräte setzt meist die\n"
    "  Mitgliedschaft in der Gruppe dialout voraus.\n"
    "\n"
    "  --help      diese Hilfe anzeigen\n"
    "  --version   Name und Version anzeigen\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object exists, so that they need no display.
    const std::string_view option = argc == 2 ? argv[1] : "";
    if (option == "--version" || option == "--help") {
        std::cout << (option == "--help" ? ProgramHelp : "ZEL10PROG " ZEL10PROG_VERSION "\n");
        return 0;
    }
    TZELApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
