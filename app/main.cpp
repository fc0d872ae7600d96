#include "MainForm.h"
#include "ZELApplication.h"

#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    // Answered before the application object exists, so that it needs no display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "ZEL10PROG " ZEL10PROG_VERSION "\n";
        return 0;
    }
    TZELApplication application(argc, argv);
    TMainForm mainForm;
    mainForm.show();
    return application.exec();
}
