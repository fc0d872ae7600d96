/*
 * Checks the bytes of the RFC 2217 link on both sides of the wire. On the sending side these are
 * doubling 0xFF (Telnet IAC) in data, the opening option requests, COM-PORT subnegotiations, line
 * codes, and replies to option requests. On the receiving side TTelnetDecoder splits bytes into
 * data and events. Each decoder row is run both whole and split at every position into two Feed
 * calls on one decoder, so state kept across calls must give the same result. A subnegotiation
 * longer than MaxPayload sets Overflowed and ends all output.
 */
#include "link/detail/Rfc2217.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

struct TEscapeRow {
    std::string Name;
    TBytes Data;
    TBytes Wire;
};

class EscapeIacTest : public testing::TestWithParam<TEscapeRow> {};

TEST_P(EscapeIacTest, DoublesEvery0xFF)
{
    EXPECT_EQ(EscapeIac(GetParam().Data.data(), GetParam().Data.size()), GetParam().Wire);
}

// A run of 0xFF doubles byte by byte: two 0xFF and 0x14 become four 0xFF and 0x14.
INSTANTIATE_TEST_SUITE_P(Rows, EscapeIacTest,
                         testing::Values(TEscapeRow {"Nothing", {}, {}},
                                         TEscapeRow {"Plain", {0x02, 0x06, 0x0D, 0x00}, {0x02, 0x06, 0x0D, 0x00}},
                                         TEscapeRow {"One", {0xFF}, {0xFF, 0xFF}},
                                         TEscapeRow {"Run", {0xFF, 0xFF, 0x14}, {0xFF, 0xFF, 0xFF, 0xFF, 0x14}}),
                         RowName());

struct TCommandRow {
    std::string Name;
    TBytes Built;
    TBytes Wire;
};

class ClientCommandTest : public testing::TestWithParam<TCommandRow> {};

TEST_P(ClientCommandTest, BytesOnTheWire)
{
    EXPECT_EQ(GetParam().Built, GetParam().Wire);
}

// Opening asks WILL and DO for option 0 (binary) and option 3 (suppress go-ahead), and WILL for 44
// (COM port). 115200 is 0x0001C200, sent as four bytes with the high byte first. A value byte of
// 255 is doubled inside the subnegotiation. Requests for other options get WONT or DONT, and so
// does a server's WILL 44. Requests the opening already agreed to, and DONT, need no reply.
INSTANTIATE_TEST_SUITE_P(
    Rows, ClientCommandTest,
    testing::Values(
        TCommandRow {"Opening",
                     OpeningRequests(),
                     {255, 251, 0, 255, 253, 0, 255, 251, 3, 255, 253, 3, 255, 251, 44}},
        TCommandRow {"Baud115200",
                     ComPortSubnegotiation(ComPortCommand::SetBaudRate, BaudRateValue(115200)),
                     {255, 250, 44, 1, 0x00, 0x01, 0xC2, 0x00, 255, 240}},
        TCommandRow {"BaudWith0xFFEscaped",
                     ComPortSubnegotiation(ComPortCommand::SetBaudRate, BaudRateValue(255)),
                     {255, 250, 44, 1, 0, 0, 0, 255, 255, 255, 240}},
        TCommandRow {"DataSize8", ComPortSubnegotiation(ComPortCommand::SetDataSize, {8}), {255, 250, 44, 2, 8, 255, 240}},
        TCommandRow {"ParityOdd",
                     ComPortSubnegotiation(ComPortCommand::SetParity, {*ParityCode(TParity::Odd)}),
                     {255, 250, 44, 3, 2, 255, 240}},
        TCommandRow {"OneStopBit",
                     ComPortSubnegotiation(ComPortCommand::SetStopSize, {*StopSizeCode(TStopBits::One)}),
                     {255, 250, 44, 4, 1, 255, 240}},
        TCommandRow {"DtrOff",
                     ComPortSubnegotiation(ComPortCommand::SetControl, {ComPortCommand::DtrOff}),
                     {255, 250, 44, 5, 9, 255, 240}},
        TCommandRow {"RefuseEcho", OptionReply(Telnet::Do, 1), {255, 252, 1}},
        TCommandRow {"RefuseServerEcho", OptionReply(Telnet::Will, 1), {255, 254, 1}},
        TCommandRow {"RefuseServerComPort", OptionReply(Telnet::Will, 44), {255, 254, 44}},
        TCommandRow {"AgreedBinary", OptionReply(Telnet::Do, Telnet::Binary), {}},
        TCommandRow {"AgreedServerBinary", OptionReply(Telnet::Will, Telnet::Binary), {}},
        TCommandRow {"AgreedComPort", OptionReply(Telnet::Do, Telnet::ComPortOption), {}},
        TCommandRow {"RefusalNeedsNoReply", OptionReply(Telnet::Dont, 1), {}}),
    RowName());

// Each value of the parity and the stop bits against the option's codes; a
// value outside the enumerators has none and changes nothing.
struct TLineCodeRow {
    std::string Name;
    // Empty where no code exists, so both empty means the value was rightly refused.
    std::optional<uint8_t> Code;
    std::optional<uint8_t> Wire;
};

class LineCodeTest : public testing::TestWithParam<TLineCodeRow> {};

TEST_P(LineCodeTest, IsTheOptionsCode)
{
    EXPECT_EQ(GetParam().Code, GetParam().Wire);
}

// Parity codes run 1 to 5 and stop sizes 1 to 3. Casting a number outside the enumerators gives no
// code.
INSTANTIATE_TEST_SUITE_P(Rows, LineCodeTest,
                         testing::Values(TLineCodeRow {"NoParity", ParityCode(TParity::None), 1},
                                         TLineCodeRow {"OddParity", ParityCode(TParity::Odd), 2},
                                         TLineCodeRow {"EvenParity", ParityCode(TParity::Even), 3},
                                         TLineCodeRow {"MarkParity", ParityCode(TParity::Mark), 4},
                                         TLineCodeRow {"SpaceParity", ParityCode(TParity::Space), 5},
                                         TLineCodeRow {"ParityOutOfRange", ParityCode(static_cast<TParity>(5)), {}},
                                         TLineCodeRow {"OneStopBit", StopSizeCode(TStopBits::One), 1},
                                         TLineCodeRow {"TwoStopBits", StopSizeCode(TStopBits::Two), 2},
                                         TLineCodeRow {"OneAndAHalfStopBits", StopSizeCode(TStopBits::OnePointFive), 3},
                                         TLineCodeRow {"StopBitsOutOfRange", StopSizeCode(static_cast<TStopBits>(3)), {}}),
                         RowName());

struct TDecodeRow {
    std::string Name;
    TBytes Received;
    TBytes Data;
    // Each event is command, option and payload. A plain command such as no-operation (241) has
    // option 0 and an empty payload.
    std::vector<TTelnetEvent> Events;
};

class TelnetDecoderTest : public testing::TestWithParam<TDecodeRow> {};

TEST_P(TelnetDecoderTest, SplitsDataFromCommands)
{
    TTelnetDecoder decoder;
    TBytes data;
    std::vector<TTelnetEvent> events;
    decoder.Feed(GetParam().Received.data(), GetParam().Received.size(), data, events);
    EXPECT_EQ(data, GetParam().Data);
    EXPECT_EQ(events, GetParam().Events);
}

// However the bytes are cut into pieces, the same data and commands come out.
TEST_P(TelnetDecoderTest, PiecesGiveTheSameResult)
{
    const TBytes& received = GetParam().Received;
    // The cut runs up to the full size, so an empty first or second piece is checked too.
    for (std::size_t cut = 0; cut <= received.size(); ++cut) {
        TTelnetDecoder decoder;
        TBytes data;
        std::vector<TTelnetEvent> events;
        decoder.Feed(received.data(), cut, data, events);
        decoder.Feed(received.data() + cut, received.size() - cut, data, events);
        EXPECT_EQ(data, GetParam().Data) << "cut at " << cut;
        EXPECT_EQ(events, GetParam().Events) << "cut at " << cut;
    }
}

// A subnegotiation's payload starts after option 44 and keeps doubled 0xFF as one byte. Data after
// IAC SE goes on as data.
INSTANTIATE_TEST_SUITE_P(
    Rows, TelnetDecoderTest,
    testing::Values(
        TDecodeRow {"PlainData", {0x00, 0x5A, 0x0D, 0x0A}, {0x00, 0x5A, 0x0D, 0x0A}, {}},
        TDecodeRow {"Doubled0xFFIsData", {0x01, 255, 255, 0x02}, {0x01, 0xFF, 0x02}, {}},
        TDecodeRow {"OptionsAmidData",
                    {0x06, 255, 253, 44, 0x02, 255, 251, 1},
                    {0x06, 0x02},
                    {{Telnet::Do, 44, {}}, {Telnet::Will, 1, {}}}},
        TDecodeRow {"ServerAnswerToBaudRate",
                    {255, 250, 44, 101, 0x00, 0x01, 0xC2, 0x00, 255, 240, 0x14},
                    {0x14},
                    {{Telnet::Sb, 44, {101, 0x00, 0x01, 0xC2, 0x00}}}},
        TDecodeRow {"EscapedValueInAnswer",
                    {255, 250, 44, 101, 0, 0, 0, 255, 255, 255, 240},
                    {},
                    {{Telnet::Sb, 44, {101, 0, 0, 0, 255}}}},
        TDecodeRow {"ModemStateNotice", {255, 250, 44, 107, 0x30, 255, 240}, {}, {{Telnet::Sb, 44, {107, 0x30}}}},
        TDecodeRow {"NoOperation", {0x41, 255, 241, 0x42}, {0x41, 0x42}, {{241, 0, {}}}}),
    RowName());

struct TPayloadRow {
    std::string Name;
    std::size_t Length;
    bool Taken;
};

class TelnetPayloadLimitTest : public testing::TestWithParam<TPayloadRow> {};

// A subnegotiation up to the limit is a command; a longer one stops the
// decoder there, and nothing after it counts.
TEST_P(TelnetPayloadLimitTest, LongerSubnegotiationStopsTheDecoder)
{
    // Layout: IAC SB 44, then Length bytes of payload, IAC SE, the data byte 0x41, and IAC NOP.
    // When taken, this gives one byte of data and two events.
    TBytes received {255, 250, 44};
    received.insert(received.end(), GetParam().Length, 'x');
    received.insert(received.end(), {255, 240, 0x41, 255, 241});
    TTelnetDecoder decoder;
    TBytes data;
    std::vector<TTelnetEvent> events;
    decoder.Feed(received.data(), received.size(), data, events);
    EXPECT_EQ(decoder.Overflowed(), !GetParam().Taken);
    EXPECT_EQ(data, GetParam().Taken ? TBytes {0x41} : TBytes {});
    EXPECT_EQ(events.size(), GetParam().Taken ? 2U : 0U);
}

// Exactly MaxPayload bytes are still taken; one more overflows.
INSTANTIATE_TEST_SUITE_P(Rows, TelnetPayloadLimitTest,
                         testing::Values(TPayloadRow {"Longest", TTelnetDecoder::MaxPayload, true},
                                         TPayloadRow {"OneTooLong", TTelnetDecoder::MaxPayload + 1, false}),
                         RowName());

} // namespace
