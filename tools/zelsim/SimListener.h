#pragma once

#include "NetworkName.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

// The simulator as a raw TCP server, as ser2net in front of a serial port
// would be: one client at a time is joined to the simulator's device, byte
// for byte; a second one is told "Port already in use" and dropped. When the
// device hangs up, so does the client's connection.
class TSimListener {
public:
    // Listens at once; raises EOSError when the address cannot be taken.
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
    std::string Device() const;

    TNetworkAddress FAddress;
    int FListen = -1;
    int FWake[2] = {-1, -1};
    mutable std::mutex FMutex;
    std::string FDevice;
    std::atomic<bool> FStopping {false};
    std::thread FThread;
};
