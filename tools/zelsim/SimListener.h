#pragma once

#include "link/NetworkName.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The simulator as a raw TCP server, as ser2net in front of a serial port
// would be: one client at a time is joined to the simulator's device, byte
// for byte; a second one is told "Port already in use" and dropped. When the
// device hangs up, so does the client's connection. Nothing blocks: each
// direction has a bounded buffer, and a client that lets its answers pile up
// to the bound for DropAfter is dropped, so that the next one is served.
class TSimListener {
public:
    // Listens at once; raises Exception naming the address and the system's
    // reason when it cannot be taken ("... ist belegt" when in use).
    TSimListener(const TNetworkAddress& address, std::string device);
    ~TSimListener();
    TSimListener(const TSimListener&) = delete;
    TSimListener& operator=(const TSimListener&) = delete;

    // The device for the next client (after the simulator started afresh).
    void Retarget(const std::string& device);
    // "socket://HOST:PORT".
    std::string Name() const;

private:
    void Run();
    void Serve(int client);
    bool Relay(int client, int device);
    bool RefuseWaiting() const;
    void DiscardLeftovers(int device) const;
    std::string Device() const;

    TNetworkAddress FAddress;
    int FListen = -1;
    int FWake[2] = {-1, -1};
    mutable std::mutex FMutex;
    std::string FDevice;
    std::atomic<bool> FStopping {false};
    std::thread FThread;
};
