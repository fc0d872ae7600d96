#include "link/detail/PortBackendFactory.h"

#include "link/NetworkName.h"

// A name with a scheme is a network port, even a malformed one: that one
// fails to open with the forms expected, and nothing is sent.
std::unique_ptr<TPortBackend> MakePortBackend(const std::string& device)
{
    if (IsNetworkName(device))
        return MakeNetworkBackend();
    return MakeSerialDeviceBackend();
}
