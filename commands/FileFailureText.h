#pragma once

#include <string>

// The messages of a failed SAVE or READ of fileName, for the exception being
// handled (call them inside a catch block): "Die Datei NAME konnte nicht
// erzeugt werden." or the like, and on a second line the path and the
// system's reason where the file layer gives them.
std::string SaveFailureText(const std::string& fileName);
std::string ReadFailureText(const std::string& fileName);
