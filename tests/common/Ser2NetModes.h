#pragma once

#include "tests/common/Ser2Net.h"

#include <gtest/gtest.h>

#include <string>

// A test that runs once through ser2net in raw TCP mode and once with RFC 2217.
struct TSer2NetModeRow {
    std::string Name;
    TSer2Net::TMode Mode;
};

inline auto Ser2NetModes()
{
    return testing::Values(TSer2NetModeRow {"Raw", TSer2Net::TMode::Raw},
                           TSer2NetModeRow {"Rfc2217", TSer2Net::TMode::Rfc2217});
}
