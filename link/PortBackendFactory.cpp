#include "PortBackendFactory.h"

std::unique_ptr<TPortBackend> MakePortBackend(const std::string& /*device*/)
{
    return MakeSerialDeviceBackend();
}
