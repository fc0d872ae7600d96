#pragma once

#include "link/ComPort.h"
#include "link/ZELLink.h"
#include "tests/common/LinkTimeouts.h"
#include "tools/zelsim/ZELSimulator.h"

#include <gtest/gtest.h>

// A simulated controller with a port and a link aimed at its device; the
// link waits generously unless a test sets its own time-outs.
class SimPortTest : public ::testing::Test {
protected:
    SimPortTest()
    {
        Port.SetDevicePath(Sim.SlavePath());
        Link.SetTimeouts(GenerousTimeouts());
    }

    TZELSimulator Sim;
    TComPort Port;
    TZELLink Link {Port};
};

// An image holding every byte value, with the program number in place.
inline TZELImage PatternImage(uint16_t number, uint8_t seed = 0)
{
    TZELImage image {};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + seed);
    SetImageProgramNumber(image, number);
    return image;
}
