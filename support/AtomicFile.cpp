/*
 * Defines the three German reason texts that the atomic write functions return in
 * TFileWrite::Reason.
 */
#include "support/AtomicFile.h"

const char* const FileExistsText = "existiert bereits";
const char* const ForeignLinkText =
    "symbolische Verknüpfung eines anderen Benutzers in einem gemeinsamen Ordner (Sticky-Bit), ihr wird nicht gefolgt";
const char* const DanglingLinkText = "symbolische Verknüpfung auf eine Datei, die es nicht gibt";
