#pragma once

#include <QFileDialog>

// The file dialogs of SAVE and READ: the program's own (not the desktop's),
// one filter, ".ZEL" appended to a name typed without extension. Sizes and
// dates are German whatever the desktop's locale, as Qt's own texts are
// (TZELApplication), a .ZEL file's type is "Programm-Datei", and each column
// is as wide as its texts.
void SetUpFileDialog(QFileDialog& dialog, QFileDialog::AcceptMode mode);
