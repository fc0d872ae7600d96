#include "MainForm.h"
#include "ZELApplication.h"

int main(int argc, char** argv)
{
    TZELApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
