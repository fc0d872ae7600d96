#include "Arguments.h"
#include "Commands.h"
#include "ExitCodes.h"
#include "ProgramFile.h"
#include "RegionReport.h"

#include <iostream>

namespace {
constexpr int DiffSame = 0;
constexpr int DiffDifferent = 1;
constexpr int DiffTrouble = 2;
} // namespace

// Compares A with B as VERIFY compares the controller's program (here A) with
// the program being edited (B): region by region, clock stamp and checksum
// left out, type texts compared as well.
int RunDiff(const std::vector<std::string>& args)
{
    const TArguments arguments(args, {}, 2, 2);
    TZELFile first;
    TZELFile second;
    if (LoadProgramFile(first, arguments.Positional(0)) != ExitOk ||
        LoadProgramFile(second, arguments.Positional(1)) != ExitOk)
        return DiffTrouble;
    TZELImage image;
    first.GetImage(image);
    const TRegionFlags differs = CompareProgram(image, first.GetTypeText(), second);
    return PrintRegionLines(std::cout, differs) ? DiffDifferent : DiffSame;
}
