#pragma once

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A TCP server of the test itself on a free port of the loopback address: it
// serves one connection after another with serve, on a thread of its own,
// until it is destroyed. serve should end when its client goes or when
// Stopping() holds; the helpers below wait in short slices for that.
class TLoopbackServer {
public:
    using TServe = std::function<void(TLoopbackServer& server, int client)>;

    explicit TLoopbackServer(TServe serve) : FServe(std::move(serve)), FFd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (FFd < 0 || bind(FFd, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(FFd, 4) != 0 ||
            getsockname(FFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no loopback server");
        FPort = ntohs(address.sin_port);
        FThread = std::thread([this] { Run(); });
    }
    ~TLoopbackServer()
    {
        {
            const std::lock_guard lock(FStopMutex);
            FStopping = true;
        }
        FStopped.notify_all();
        FThread.join();
        close(FFd);
    }
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // "127.0.0.1:PORT".
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(FPort); }
    bool Stopping() const { return FStopping; }

    // A serve that accepts and never says a word nor reads one, until the
    // server stops.
    static void Silent(TLoopbackServer& server, int)
    {
        std::unique_lock lock(server.FStopMutex);
        server.FStopped.wait(lock, [&server] { return server.FStopping.load(); });
    }

    // Sends all bytes; false when the client went or the server stops.
    bool Send(int client, const std::vector<uint8_t>& bytes) const
    {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            if (!Await(client, POLLOUT))
                return false;
            const ssize_t n = send(client, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            sent += n > 0 ? static_cast<std::size_t>(n) : 0;
        }
        return true;
    }
    // The next byte from the client; -1 when it went or the server stops.
    int Receive(int client) const
    {
        uint8_t byte = 0;
        while (Await(client, POLLIN)) {
            const ssize_t n = recv(client, &byte, 1, MSG_DONTWAIT);
            if (n == 1)
                return byte;
            if (n == 0 || (errno != EAGAIN && errno != EINTR))
                return -1;
        }
        return -1;
    }

private:
    // Ready for events; false when the server stops first.
    bool Await(int fd, short events) const
    {
        while (!FStopping) {
            pollfd request {fd, events, 0};
            if (poll(&request, 1, 50) > 0)
                return true;
        }
        return false;
    }

    void Run()
    {
        while (Await(FFd, POLLIN)) {
            const int client = accept(FFd, nullptr, nullptr);
            if (client < 0)
                continue;
            FServe(*this, client);
            close(client);
        }
    }

    TServe FServe;
    int FFd;
    uint16_t FPort = 0;
    std::atomic<bool> FStopping {false};
    std::mutex FStopMutex;
    std::condition_variable FStopped;
    std::thread FThread;
};
