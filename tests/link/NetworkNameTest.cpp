/*
 * Checks how device texts are told apart as network names and parsed into scheme, host and port.
 * Each row gives the text, whether IsNetworkName accepts it and, where parsing succeeds, the
 * expected address; a parsed address must turn back into exactly the same text.
 */
#include "link/NetworkName.h"
#include "tests/common/RowName.h"

#include <gtest/gtest.h>

namespace {

struct TNameRow {
    std::string Name;
    std::string Text;
    // What IsNetworkName expects; it is true for the scheme form even when parsing fails, as for
    // an unknown or upper-case scheme.
    bool IsNetwork;
    // Empty where ParseNetworkName has to reject the text.
    std::optional<TNetworkAddress> Address;
};

class NetworkNameTest : public testing::TestWithParam<TNameRow> {};

TEST_P(NetworkNameTest, ParsesTheFormsAndRejectsTheRest)
{
    const TNameRow& row = GetParam();
    EXPECT_EQ(IsNetworkName(row.Text), row.IsNetwork);
    const std::optional<TNetworkAddress> address = ParseNetworkName(row.Text);
    ASSERT_EQ(address.has_value(), row.Address.has_value());
    if (!address)
        return;
    EXPECT_EQ(address->Scheme, row.Address->Scheme);
    EXPECT_EQ(address->Host, row.Address->Host);
    EXPECT_EQ(address->Port, row.Address->Port);
    // For IPv6 the host is stored without brackets, so forming the name again has to restore them.
    EXPECT_EQ(NetworkName(*address), row.Text) << "the name formed again";
}

constexpr auto Raw = TNetworkScheme::Raw;
constexpr auto Rfc2217 = TNetworkScheme::Rfc2217;

INSTANTIATE_TEST_SUITE_P(
    Rows, NetworkNameTest,
    testing::Values(TNameRow {"Raw", "socket://10.1.2.3:4001", true, TNetworkAddress {Raw, "10.1.2.3", 4001}},
                    TNameRow {"Rfc2217", "rfc2217://10.1.2.3:4001", true, TNetworkAddress {Rfc2217, "10.1.2.3", 4001}},
                    TNameRow {"HostName", "socket://moxa-7.halle_2.example:1", true,
                              TNetworkAddress {Raw, "moxa-7.halle_2.example", 1}},
                    TNameRow {"Ipv6", "rfc2217://[::1]:65535", true, TNetworkAddress {Rfc2217, "::1", 65535}},
                    TNameRow {"NoPort", "socket://10.1.2.3", true, std::nullopt},
                    TNameRow {"EmptyPort", "socket://10.1.2.3:", true, std::nullopt},
                    TNameRow {"PortZero", "socket://10.1.2.3:0", true, std::nullopt},
                    TNameRow {"PortTooLarge", "socket://10.1.2.3:65536", true, std::nullopt},
                    TNameRow {"PortNotANumber", "socket://10.1.2.3:40a1", true, std::nullopt},
                    TNameRow {"NoHost", "rfc2217://:4001", true, std::nullopt},
                    TNameRow {"Ipv6WithoutBrackets", "socket://::1:4001", true, std::nullopt},
                    TNameRow {"PathAfterPort", "socket://host:4001/x", true, std::nullopt},
                    TNameRow {"UnknownScheme", "telnet://10.1.2.3:23", true, std::nullopt},
                    TNameRow {"UpperCaseScheme", "SOCKET://10.1.2.3:23", true, std::nullopt},
                    TNameRow {"DevicePath", "/dev/ttyUSB0", false, std::nullopt},
                    TNameRow {"PortsEntry", "ports/COM1", false, std::nullopt},
                    TNameRow {"ColonInPath", "/dev/serial/by-path/pci-0000:00:14.0-usb-0:1:1.0-port0", false,
                              std::nullopt}),
    RowName());

} // namespace
