/*
 * Writes and reads ISO 8601 timestamps of one fixed shape, "YYYY-MM-DDThh:mm:ss.mmm" followed by
 * "Z" or "±hh:mm". IsoTimestamp formats a wall-clock point in local time with its offset from UTC;
 * ParseIsoTimestamp checks each field at its fixed position and converts back to milliseconds
 * since the epoch in UTC.
 */
#include "status/StatusTimestamp.h"

#include "support/LocalTime.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

// The number of width digits at text[at]; nullopt when they are not all digits.
std::optional<int> Digits(const std::string& text, std::size_t at, std::size_t width)
{
    if (at + width > text.size())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + width, value);
    // from_chars reads a leading minus, so a sign in the first place is refused explicitly.
    if (error != std::errc() || end != text.data() + at + width || text[at] == '-' || text[at] == '+')
        return std::nullopt;
    return value;
}

bool Separators(const std::string& text)
{
    // Called only after the length has been checked to be at least 24, so every index read lies
    // inside the text.
    return text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' && text[16] == ':' &&
           text[19] == '.';
}

// Offset from UTC in minutes of "Z" or "+hh:mm" / "-hh:mm" at text[23].
std::optional<int> OffsetMinutes(const std::string& text)
{
    // "Z" ends a text of 24 characters; an offset makes it exactly 29, e.g. "+01:00" gives 60 and
    // "-05:30" gives -330.
    if (text.size() == 24 && text[23] == 'Z')
        return 0;
    if (text.size() != 29 || (text[23] != '+' && text[23] != '-') || text[26] != ':')
        return std::nullopt;
    const auto hours = Digits(text, 24, 2);
    const auto minutes = Digits(text, 27, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59)
        return std::nullopt;
    return (text[23] == '-' ? -1 : 1) * (*hours * 60 + *minutes);
}

} // namespace

std::string IsoTimestamp(TWallClock::time_point time)
{
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // Rounds toward earlier time for points before the epoch: -1500 ms gives seconds -2 and
    // milliseconds 500, not -1 and -500.
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch / 1000 - (sinceEpoch % 1000 < 0 ? 1 : 0));
    const int milliseconds = static_cast<int>(sinceEpoch - static_cast<int64_t>(seconds) * 1000);
    const TLocalTime localTime = LocalTime(seconds);
    const std::tm& local = localTime.Time;
    const long offset = localTime.UtcOffsetMinutes;
    char text[96];
    // The offset prints as sign and absolute hours and minutes, e.g. -90 minutes gives "-01:30".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, milliseconds,
                  offset < 0 ? '-' : '+', std::labs(offset) / 60, std::labs(offset) % 60);
    return text;
}

std::optional<int64_t> ParseIsoTimestamp(const std::string& text)
{
    if (text.size() < 24 || !Separators(text))
        return std::nullopt;
    const auto year = Digits(text, 0, 4);
    const auto month = Digits(text, 5, 2);
    const auto day = Digits(text, 8, 2);
    const auto hour = Digits(text, 11, 2);
    const auto minute = Digits(text, 14, 2);
    const auto second = Digits(text, 17, 2);
    const auto milliseconds = Digits(text, 20, 3);
    const auto offset = OffsetMinutes(text);
    // A second of 60 is allowed and then counts as one more second.
    if (!year || !month || !day || !hour || !minute || !second || !milliseconds || !offset || *hour > 23 ||
        *minute > 59 || *second > 60)
        return std::nullopt;
    const std::chrono::year_month_day date {std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                            std::chrono::day(static_cast<unsigned>(*day))};
    // Rejects dates that do not exist, such as day 30 of February or month 13.
    if (!date.ok())
        return std::nullopt;
    const int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // Subtracting the offset gives UTC: 10:00 at +01:00 is 36000 - 3600 seconds into the day, i.e.
    // 09:00Z.
    const int64_t seconds = days * 86400 + *hour * 3600 + *minute * 60 + *second - int64_t {*offset} * 60;
    return seconds * 1000 + *milliseconds;
}
