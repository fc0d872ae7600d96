#include "support/LocalTime.h"

#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace {

// Central European time for the length of a test: one hour east of UTC, two
// while the C library says daylight saving time (the Windows C runtime
// knows no rules in TZ and takes its own).
class TCentralEuropeanTime {
public:
    TCentralEuropeanTime()
    {
        const char* old = std::getenv("TZ");
        FOld = old ? old : "";
        FHadOld = old != nullptr;
#ifdef _WIN32
        Set("CET-1CEST");
#else
        Set("CET-1CEST,M3.5.0,M10.5.0/3");
#endif
    }
    TCentralEuropeanTime(const TCentralEuropeanTime&) = delete;
    TCentralEuropeanTime& operator=(const TCentralEuropeanTime&) = delete;
    ~TCentralEuropeanTime() { Set(FHadOld ? FOld.c_str() : nullptr); }

private:
    static void Set(const char* value)
    {
#ifdef _WIN32
        _putenv_s("TZ", value ? value : "");
        _tzset();
#else
        value ? setenv("TZ", value, 1) : unsetenv("TZ");
        tzset();
#endif
    }
    std::string FOld;
    bool FHadOld = false;
};

// Seconds since the epoch of a broken-down time read as UTC.
long long AsUtcSeconds(const std::tm& time)
{
    using namespace std::chrono;
    const year_month_day date {year(time.tm_year + 1900), month(static_cast<unsigned>(time.tm_mon + 1)),
                               day(static_cast<unsigned>(time.tm_mday))};
    return sys_days(date).time_since_epoch().count() * 86400LL + time.tm_hour * 3600 + time.tm_min * 60 +
           time.tm_sec;
}

struct TMomentRow {
    std::string Name;
    std::time_t Moment;
};

class LocalTimeRows : public testing::TestWithParam<TMomentRow> {};

TEST_P(LocalTimeRows, AgreesWithTheCLibraryAndTellsTheOffset)
{
    TCentralEuropeanTime zone;
    const TMomentRow& row = GetParam();
    const TLocalTime local = LocalTime(row.Moment);
    const std::tm library = *std::localtime(&row.Moment);
    EXPECT_EQ(local.Time.tm_year, library.tm_year);
    EXPECT_EQ(local.Time.tm_yday, library.tm_yday);
    EXPECT_EQ(local.Time.tm_wday, library.tm_wday);
    EXPECT_EQ(local.Time.tm_hour, library.tm_hour);
    EXPECT_EQ(local.Time.tm_min, library.tm_min);
    EXPECT_EQ(local.Time.tm_sec, library.tm_sec);
    EXPECT_EQ(local.Time.tm_isdst, library.tm_isdst);
    EXPECT_EQ(local.UtcOffsetMinutes, library.tm_isdst > 0 ? 120 : 60);
    EXPECT_EQ(AsUtcSeconds(local.Time) - row.Moment, local.UtcOffsetMinutes * 60LL);
}

INSTANTIATE_TEST_SUITE_P(Moments, LocalTimeRows,
                         testing::Values(TMomentRow {"Winter", 1768478400},      // 2026-01-15 12:00 UTC
                                         TMomentRow {"Summer", 1784116800},      // 2026-07-15 12:00 UTC
                                         TMomentRow {"NewYearsEve", 1767225599}), // 2025-12-31 23:59:59 UTC
                         RowName());

// Whatever zone the machine is in, the offset is the one its own clock shows.
TEST(LocalTime, OffsetOfNowMatchesTheLocalFields)
{
    const std::time_t now = std::time(nullptr);
    const TLocalTime local = LocalTime(now);
    EXPECT_EQ(AsUtcSeconds(local.Time) - now, local.UtcOffsetMinutes * 60LL);
}

} // namespace
