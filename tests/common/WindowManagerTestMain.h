#pragma once

#include "tests/common/GuiTestMain.h"
#include "tests/common/XSession.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

// Why the tests of a binary run by RunWindowManagerTests cannot look at real
// windows ("" when they can); such a test skips with it.
inline std::string& WindowManagerSkipReason()
{
    static std::string reason;
    return reason;
}

// The main() of a GUI test binary whose tests look at windows as a user sees
// them: on a virtual X server of the given size ("1366x768") with the window
// manager openbox, Qt scaled by scale (QT_SCALE_FACTOR). Without Xvfb or
// openbox the tests run offscreen and skip. Listing the tests starts nothing.
template <class TApplication>
int RunWindowManagerTests(int argc, char** argv, const std::string& screen, const char* scale)
{
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<TXSession> session;
    std::unique_ptr<TOffscreenDesktop> offscreen;
    if (!GTEST_FLAG_GET(list_tests))
        session = std::make_unique<TXSession>(screen, true);
    if (session && session->Started()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", scale, 1);
    } else if (session && session->Usable()) {
        std::cerr << "virtual X server: " << session->Failure() << "\n";
        return 1;
    } else {
        WindowManagerSkipReason() = "Xvfb or openbox is not installed";
        offscreen = std::make_unique<TOffscreenDesktop>(DesktopScreen);
    }
    TApplication application(argc, argv);
    WatchModalWindows();
    return RUN_ALL_TESTS();
}
