#include "DeviceName.h"

#include "Arguments.h"
#include "NetworkName.h"
#include "PortPaths.h"

std::string CheckedDeviceName(const std::string& name)
{
    if (name.empty())
        throw EUsage("Erwartet wird ein Gerätepfad oder " + std::string(NetworkNameForms) + ".");
    if (IsNetworkName(name) && !ParseNetworkName(name))
        throw EUsage("Ungültiger Netzwerkport \"" + name + "\": erwartet " + NetworkNameForms + ".");
    return NamedDevice(name);
}
