#pragma once

#include <gtest/gtest.h>

#include <string>

// Names the rows of a table-driven test by their Name member.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.Name;
    }
};
