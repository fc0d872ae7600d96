#pragma once

#include <QString>

#include <string>

class QWidget;

// The file dialogs of SAVE and READ: the program's own (not the desktop's),
// one filter, ".ZEL" appended to a name typed without extension. Sizes and
// dates are German whatever the desktop's locale, as Qt's own texts are
// (TZELApplication), a .ZEL file's type is "Programm-Datei", and each column
// is as wide as its texts. Each gives the chosen file's full path, or "" when
// the user cancelled.

// Opens in proposed's folder with its name filled in; asks before replacing.
std::string ChooseSaveFile(QWidget* parent, const QString& caption, const std::string& proposed);
// Opens in folder with no name filled in; only an existing file is taken.
std::string ChooseOpenFile(QWidget* parent, const QString& caption, const std::string& folder);
