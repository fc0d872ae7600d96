/*
 * Starts the program. With --help or --version as its single argument, it prints the help text or
 * the name and version to standard output and ends with 0 before any Qt object exists. Otherwise
 * it builds the application object, which sets the title, the dialog font and the German locale.
 * It then shows the main window and runs the event loop until the window closes. ProgramHelp is
 * the whole German usage text that --help prints, including the commands, keys, exit statuses,
 * files and environment variables.
 */
#include "app/MainForm.h"
#include "app/ZELApplication.h"
#include "support/Installation.h"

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
    "Das Fenster zeigt das Programm in Bearbeitung als Textbildschirm: Titel, Typ,\n"
    "Datum, Programm-Nummer, Schnittstelle, den Pfad seiner Datei und \"*\", solange\n"
    "es ungespeicherte Änderungen hat. Beim Start ist es ein Standardprogramm aus\n"
    "den Einstellungen (INIT ZEL10PROG). Jeder Befehl läuft bis zu seinem Ende und\n"
    "meldet sein Ergebnis in einem Dialog.\n"
    "\n"
    "Befehle:\n"
    "  FILE > DUMP (F5)  nach einer Rückfrage das Programm mit Datum und Uhrzeit\n"
    "                 des PCs in die Steuerung schreiben\n"
    "  FILE > LOAD    das Programm der Steuerung lesen; sie gibt es nur heraus,\n"
    "                 wenn die Programm-Nummer stimmt, sonst wird sie erfragt\n"
    "  FILE > VERIFY (F6)  das Programm mit dem der Steuerung vergleichen; bei\n"
    "                 Unterschieden die Bereiche und ihre Elemente mit beiden Werten\n"
    "  FILE > SAVE (F7)  das Programm in einer Datei (*.ZEL) speichern\n"
    "  FILE > READ    ein Programm aus einer Datei lesen\n"
    "  FILE > INIT > ZEL10PROG\n"
    "                 ein neues Standardprogramm aus den Einstellungen\n"
    "  FILE > INIT > ZEL-TYPE (F8)\n"
    "                 ein Standardprogramm in die Steuerung schreiben\n"
    "  FILE > EXIT    beenden; ungespeicherte Änderungen werden erfragt\n"
    "  OPTION > RS232-MODE\n"
    "                 die Schnittstelle COM1 bis COM9 wählen; \"Suchen\" zeigt, wo\n"
    "                 eine Steuerung antwortet, und ein gefundenes serielles Gerät\n"
    "                 lässt sich als freie COMn wählen (zelctl ports link)\n"
    "  OPTION > STATUS (F9)\n"
    "                 Ein- und Ausgänge, Merker, Flags, Zähler, Timer und\n"
    "                 Konstanten der Steuerung laufend anzeigen\n"
    "  OPTION > INFO  Version, Hersteller und der Einstellungsordner\n"
    "\n"
    "Tasten:\n"
    "  F5 bis F9      DUMP, VERIFY, SAVE, INIT ZEL-TYPE, STATUS\n"
    "  Alt+F, Alt+O   die Menüs FILE und OPTION; darin wählt der unterstrichene\n"
    "                 Buchstabe den Befehl\n"
    "  Escape         schließt das Statusfenster und die Dialoge\n"
    "\n"
    "Optionen:\n"
    "  --help         diese Hilfe anzeigen\n"
    "  --version      Name und Version anzeigen\n"
    "\n"
    "Exit-Status:\n"
    "  0              nach EXIT oder dem Schließen des Fensters, nach --help und\n"
    "                 --version\n"
    "  134            ohne Anzeige (Qt bricht ab, etwa ohne DISPLAY)\n"
    "\n"
    "Dateien:\n"
    "  ZEL9PROG.INI   die Einstellungen (51 Zeilen; Zeile 39 der Datenordner,\n"
    "                 Zeile 47 die Schnittstelle), beim Beenden gespeichert. Sie\n"
    "                 liegt mit ports/ im Einstellungsordner: neben dem Programm,\n"
    "                 wenn dessen Ordner beschreibbar ist oder ZEL9PROG.INI schon\n"
    "                 enthält; sonst (etwa unter /usr/bin) in\n"
    "                 $XDG_CONFIG_HOME/zel10prog/, entstanden beim ersten Speichern\n"
    "  ZEL9PROG.INI.bak\n"
    "                 die vorige Fassung einer fehlerhaften Einstellungsdatei, die\n"
    "                 ersetzt wurde\n"
    "  ports/COMn     symbolischer Link auf das Gerät von COMn (RS232-MODE, zelctl\n"
    "                 ports link), ohne ihn /dev/ttyS<n-1>; der Zugriff setzt meist\n"
    "                 die Mitgliedschaft in der Gruppe dialout voraus\n"
    "  *.ZEL          Programm-Dateien, angeboten im Datenordner: dem Ordner des\n"
    "                 letzten SAVE oder READ, bei einer installierten Kopie zuerst\n"
    "                 dem persönlichen Ordner\n"
    "  FILENAME.ZEL   im Datenordner: der Name eines Programms, das nicht aus einer\n"
    "                 Datei stammt\n"
    "  /run/lock/LCK..GERÄT\n"
    "                 UUCP-Sperrdatei: ein so gesperrtes Gerät gilt als belegt\n"
    "\n"
    "Umgebung:\n"
    INSTALLATION_ENVIRONMENT_HELP
    "  QT_SCALE_FACTOR  vergrößert Fenster und Schrift, etwa 1.5 (Qt)\n"
    "  QT_QPA_PLATFORM  die Anzeige: xcb (X11) oder wayland (Qt)\n"
    "\n"
    "Beispiele:\n"
    "  zel10prog      das Fenster öffnen\n"
    "  QT_SCALE_FACTOR=1.5 zel10prog\n"
    "                 mit anderthalbfacher Größe\n"
    "  zelsim --port 1 & zel10prog\n"
    "                 ohne Steuerung: der Simulator an COM1\n";

} // namespace

int main(int argc, char** argv)
{
    // Answered before the application object exists, so that they need no display.
    const std::string_view option = argc == 2 ? argv[1] : "";
    // Only an exact match of a single argument counts. With "--help extra" or "-h" nothing is
    // printed here, and the window opens as usual with the arguments passed on to Qt.
    if (option == "--version" || option == "--help") {
        // ZEL10PROG_VERSION is joined to the literals at compile time, so it must expand to a
        // string literal. The version line ends with a newline, like the help text.
        std::cout << (option == "--help" ? ProgramHelp : "ZEL10PROG " ZEL10PROG_VERSION "\n");
        // Both options end with exit status 0, as the help text's exit-status section states.
        return 0;
    }
    // The application object must exist before any widget. argc is taken by reference because
    // QApplication removes the options it recognises from argv.
    TZELApplication application(argc, argv);
    // Declared after the application, so it is destroyed first, while the application is still
    // alive.
    TMainForm mainForm;
    mainForm.show();
    // exec returns once the event loop ends, and its value becomes the exit status; the help text
    // gives 0 after EXIT or a closed window.
    return application.exec();
}
