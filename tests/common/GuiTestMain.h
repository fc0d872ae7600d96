#pragma once

#include "tests/common/ModalAnswer.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

// Qt's offscreen platform, unless QT_QPA_PLATFORM names another, with one
// screen of the given size. The platform reads its configuration file while
// the object lives.
class TOffscreenDesktop {
public:
    explicit TOffscreenDesktop(QSize screen);

private:
    QTemporaryDir FFolder;
};

// As large as a common desktop's, so that windows fit it as they would there.
inline constexpr QSize DesktopScreen {1600, 900};

// The main() of a GUI test binary: runs its tests in an application object of
// type TApplication on a screen of the given size; prepare runs once the
// application exists. Modal windows of a widgets application are answered as
// the tests queue it.
template <class TApplication>
int RunGuiTests(int argc, char** argv, QSize screen = DesktopScreen, const std::function<void()>& prepare = {})
{
    testing::InitGoogleTest(&argc, argv);
    const TOffscreenDesktop desktop(screen);
    TApplication application(argc, argv);
    if constexpr (std::is_base_of_v<QApplication, TApplication>)
        WatchModalWindows();
    if (prepare)
        prepare();
    return RUN_ALL_TESTS();
}
