// zel10prog's start-up up to its first painted screen, as main.cpp does it,
// with an installation folder of its own.
#include "app/MainForm.h"
#include "app/ZELApplication.h"
#include "bench/startup/FirstPaint.h"
#include "support/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::string folder = (std::filesystem::temp_directory_path() / "zel-bench-XXXXXX").string();
    if (!mkdtemp(folder.data()))
        return 1;
    SetInstallationFolder(folder);
    int result = 0;
    {
        TZELApplication application(argc, argv);
        TMainForm mainForm;
        ReportFirstPaint(*mainForm.centralWidget(), argc > 1 ? argv[1] : nullptr);
        mainForm.show();
        result = application.exec();
    }
    std::filesystem::remove_all(folder);
    return result;
}
