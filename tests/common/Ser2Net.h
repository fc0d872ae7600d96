#pragma once

#include "tests/common/TestFiles.h"
#include "tests/common/WaitUntil.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// The serial device server ser2net, on a free port of the loopback address
// only, in front of a device (a simulator's pseudo-terminal): raw TCP or
// Telnet with RFC 2217. Tests skip when it is not installed (Debian package
// ser2net).
class TSer2Net {
public:
    enum class TMode { Raw, Rfc2217 };

    static std::string Program()
    {
        for (const char* path : {"/usr/sbin/ser2net", "/usr/bin/ser2net", "/usr/local/sbin/ser2net"})
            if (access(path, X_OK) == 0)
                return path;
        return std::string();
    }
    static bool Installed() { return !Program().empty(); }
    static constexpr const char* MissingText = "ser2net is not installed (Debian package ser2net)";

    // A port nobody listens on now, from the system's ephemeral range.
    static uint16_t FreePort()
    {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = LoopbackAddress(0);
        socklen_t size = sizeof address;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no free port");
        close(fd);
        return ntohs(address.sin_port);
    }

    TSer2Net(const std::string& device, TMode mode) : FPort(FreePort()), FMode(mode)
    {
        const std::string accepter = std::string(mode == TMode::Raw ? "" : "telnet(rfc2217),") + "tcp,127.0.0.1," +
                                     std::to_string(FPort);
        WriteFileBytes(FFolder.Path("ser2net.yaml"), "%YAML 1.1\n---\nconnection: &zel\n  accepter: " + accepter +
                                                         "\n  connector: serialdev," + device +
                                                         ",115200o81,local\n  options:\n    chardelay: false\n");
        Start();
        if (!WaitUntil([this] { return Listening(); }))
            throw std::runtime_error("ser2net does not listen on port " + std::to_string(FPort));
    }
    TSer2Net(const TSer2Net&) = delete;
    TSer2Net& operator=(const TSer2Net&) = delete;
    ~TSer2Net()
    {
        kill(FPid, SIGTERM);
        int status = 0;
        while (waitpid(FPid, &status, 0) < 0 && errno == EINTR) {
        }
    }

    // "socket://127.0.0.1:PORT" or "rfc2217://127.0.0.1:PORT".
    std::string Name() const
    {
        return std::string(FMode == TMode::Raw ? "socket" : "rfc2217") + "://127.0.0.1:" + std::to_string(FPort);
    }
    uint16_t Port() const { return FPort; }

private:
    static sockaddr_in LoopbackAddress(uint16_t port)
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // The port is in the kernel's list of listening TCP sockets. Bound is not
    // enough (a client that comes between bind and listen is refused), and
    // connecting would make ser2net open the device.
    bool Listening() const
    {
        char local[16];
        std::snprintf(local, sizeof local, "0100007F:%04X", static_cast<unsigned>(FPort));
        std::ifstream table("/proc/net/tcp");
        std::string line;
        while (std::getline(table, line)) {
            std::istringstream fields(line);
            std::string slot, address, remote, state;
            if (fields >> slot >> address >> remote >> state && address == local && state == "0A")
                return true;
        }
        return false;
    }

    void Start()
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> words = {Program(), "-n", "-c", FFolder.Path("ser2net.yaml")};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const int spawned = posix_spawn(&FPid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            throw std::runtime_error("cannot start ser2net");
    }

    TTempFolder FFolder;
    uint16_t FPort;
    TMode FMode;
    pid_t FPid = 0;
};
