/*
 * Probes devices for a controller by opening a link and asking for its identity block, one thread
 * per distinct device so that the time-outs overlap. ProbePorts lists COM1..COM9, the unassigned
 * serial devices and the named devices, collects those to probe, hands them to ProbeDevices and
 * writes the results back in list order.
 */
#include "link/PortProbe.h"

#include "link/SerialDevices.h"

#include <future>
#include <map>

namespace {

constexpr int32_t LastComPort = 9;

} // namespace

TProbeResult ProbeDevice(const std::string& device)
{
    TComPort port;
    port.SetDevicePath(device);
    TZELLink link(port);
    TProbeResult result;
    result.Code = link.OpenLink();
    // Taken right after opening, so the result keeps why opening failed even though the link is
    // closed below.
    result.State = port.LastOpenState();
    if (result.Code == ZELResult::Ok)
        result.Code = link.ReadIdentityBlock(result.Identity);
    // CloseLink runs whatever OpenLink returned, so no path leaves the device open.
    link.CloseLink();
    return result;
}

std::vector<TProbeResult> ProbeDevices(const std::vector<std::string>& devices)
{
    std::map<std::string, std::future<TProbeResult>> running;
    for (const std::string& device : devices)
        if (!running.count(device))
            running.emplace(device, std::async(std::launch::async, ProbeDevice, device));
    std::map<std::string, TProbeResult> done;
    // get waits for each probe in turn, but all already run, so the total wait is about the
    // slowest probe; an exception thrown inside a probe is rethrown here.
    for (auto& [device, result] : running)
        done.emplace(device, result.get());
    std::vector<TProbeResult> results;
    for (const std::string& device : devices)
        results.push_back(done.at(device));
    return results;
}

std::vector<TPortProbe> ProbePorts(const std::vector<std::string>& named)
{
    std::vector<TPortProbe> probes;
    for (int32_t n = 1; n <= LastComPort; ++n) {
        const std::string device = ComPortDevice(n);
        // Every COMn is listed, even when its device is missing; the probe then records that open
        // state.
        probes.push_back({n, device, !IsNetworkDevice(device), {}});
    }
    for (const std::string& device : UnassignedSerialDevices())
        probes.push_back({0, device, true, {}});
    for (const std::string& device : named)
        probes.push_back({0, device, true, {}});

    std::vector<std::string> devices;
    for (const TPortProbe& probe : probes)
        if (probe.Probed)
            devices.push_back(probe.Device);
    const std::vector<TProbeResult> results = ProbeDevices(devices);
    auto result = results.begin();
    // results follows the order of devices, which follows the probed entries, so one iterator
    // walking along pairs them up.
    for (TPortProbe& probe : probes)
        if (probe.Probed)
            probe.Result = *result++;
    return probes;
}
