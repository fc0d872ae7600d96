/*
 * Checks a --device name: an empty name raises EUsage, as does a scheme name that fails
 * ParseNetworkName; anything accepted goes through NamedDevice.
 */
#include "tools/zelctl/DeviceName.h"

#include "link/NetworkName.h"
#include "link/PortPaths.h"
#include "tools/zelctl/Arguments.h"

std::string CheckedDeviceName(const std::string& name)
{
    if (name.empty())
        throw EUsage("Erwartet wird ein Gerätepfad oder " + std::string(NetworkNameForms) + ".");
    if (IsNetworkName(name) && !ParseNetworkName(name))
        throw EUsage("Ungültiger Netzwerkport \"" + name + "\": erwartet " + NetworkNameForms + ".");
    return NamedDevice(name);
}
