#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Names the rows of a table-driven test by their Name member.
struct RowName {
    template <typename Row>
    std::string operator()(const testing::TestParamInfo<Row>& info) const
    {
        return info.param.Name;
    }
};

// Shows a row by its name in test output instead of its raw bytes. It lives in
// the anonymous namespace of the test file that includes it, beside the rows,
// where the printer finds it.
namespace {
template <typename Row>
auto operator<<(std::ostream& os, const Row& row) -> decltype(os << row.Name)
{
    return os << row.Name;
}
} // namespace
