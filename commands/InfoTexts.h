#pragma once

#include <string>
#include <vector>

// One block of INFO's box: lines meant for a fixed-pitch font in which their
// leading blanks centre them; the lines of dashes are 48 long.
struct TInfoBlock {
    std::vector<std::string> Lines;
    bool OnRed = false; // the notice stands out on red
};

// What INFO shows (UTF-8): the fixed box, and below it the settings folder in
// use with a hint of what it holds.
struct TInfoTexts {
    std::vector<TInfoBlock> Blocks;
    std::string SettingsFolder;
    std::string SettingsFolderHint;
};

TInfoTexts InfoTexts();
