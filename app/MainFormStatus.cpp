#include "MainForm.h"

void TMainForm::ShowStatus()
{
}
