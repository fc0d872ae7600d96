#include "app/MainForm.h"
#include "app/ZELApplication.h"
#include "dialogs/InfoForm.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/ProgramNumberForm.h"
#include "dialogs/RS232ModeForm.h"
#include "dialogs/StatusForm.h"
#include "dialogs/VerifyResultsForm.h"

#include <QTimer>

// The main window with each of the program's own windows and a message box
// beside it, all open at once, so that a test can read their titles from the
// window system. Runs until it is stopped.
int main(int argc, char** argv)
{
    TZELApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    TInfoForm info(&mainForm);
    TRS232ModeForm port(&mainForm);
    TProgramnumberForm number(&mainForm);
    number.setWindowTitle(QStringLiteral("LOAD"));
    TVerifyResultsForm verify(&mainForm);
    TStatusForm status(&mainForm);
    for (QWidget* window : std::initializer_list<QWidget*>{&info, &port, &number, &verify, &status})
        window->show();
    QTimer::singleShot(0, [] { ShowMessageDialog(QStringLiteral("DUMP"), QStringLiteral("Probe"), mtInformation, mbOK); });
    return application.exec();
}
