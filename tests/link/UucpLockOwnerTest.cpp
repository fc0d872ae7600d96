#include "link/detail/UucpLock.h"
#include "tests/common/RowName.h"

#include <cstring>

namespace {

struct OwnerRow {
    const char* Name;
    std::string Contents;
    pid_t Owner;
};

std::string BinaryPid(int pid)
{
    std::string bytes(sizeof pid, '\0');
    std::memcpy(bytes.data(), &pid, sizeof pid);
    return bytes;
}

class LockOwnerTest : public testing::TestWithParam<OwnerRow> {};

TEST_P(LockOwnerTest, IsTheProcessTheContentsName)
{
    EXPECT_EQ(UucpLock::LockOwnerOf(GetParam().Contents), GetParam().Owner);
}

// A number beyond the process ids names no process: it must not wrap round
// to the id of a live one (4294967297 would be 1 in 32 bits).
INSTANTIATE_TEST_SUITE_P(
    Contents, LockOwnerTest,
    testing::Values(OwnerRow {"HdbStyle", "      4242\n", 4242}, OwnerRow {"HdbStyleWithName", "  4242 minicom\n", 4242},
                    OwnerRow {"Binary", BinaryPid(4242), 4242}, OwnerRow {"Empty", "", 0},
                    OwnerRow {"Negative", "     -4242\n", 0}, OwnerRow {"Zero", "         0\n", 0},
                    OwnerRow {"Text", "minicom\n", 0}, OwnerRow {"BeyondPidRange", "4294967297\n", 0},
                    OwnerRow {"BeyondLong", "99999999999999999999999\n", 0}),
    RowName());

} // namespace
