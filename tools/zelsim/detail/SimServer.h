#pragma once

#include "tools/zelsim/detail/SimPty.h"
#include "tools/zelsim/detail/SimShared.h"

#include <chrono>
#include <optional>

// The serving thread: reads requests from the master side of its own
// pseudo-terminal and answers them as a controller would, with the faults
// and the pacing the shared settings ask for.
class TZELSimulator::TServer {
public:
    explicit TServer(std::shared_ptr<TShared> shared);
    ~TServer();
    TServer(const TServer&) = delete;
    TServer& operator=(const TServer&) = delete;

    void Stop();
    const std::string& SlavePath() const;

private:
    using TClock = std::chrono::steady_clock;
    enum class TInput { Byte, Timeout, End };

    void Run();
    void Serve(uint8_t request, TClock::time_point received);
    void ServeBlock(TSimTransaction& transaction, const uint8_t* block, int32_t size, TSimFault shortFault,
                    TClock::time_point received);
    void ServeWrite(TSimTransaction& transaction, TClock::time_point received);
    void ServeRead(TSimTransaction& transaction, TClock::time_point received);
    void SendImage(TSimTransaction& transaction);
    // The status block, with the Stray fault's extra byte where it is due.
    std::vector<uint8_t> StatusAnswer();
    bool ReceiveImage(TSimTransaction& transaction, TZELImage& image);

    // When the first answer may start: after the delay of the Delay fault.
    std::optional<TClock::time_point> AnswerStart(TClock::time_point received);
    bool Answer(TSimTransaction& transaction, const uint8_t* data, int32_t count, TClock::time_point start);
    bool AnswerByte(TSimTransaction& transaction, uint8_t byte, TClock::time_point start);
    // A whole block (identity, status, image); the Stall fault stalls it.
    bool AnswerBlock(TSimTransaction& transaction, const uint8_t* data, int32_t count, TClock::time_point start);
    void HangUp(TSimTransaction& transaction);

    TInput ReadByte(uint8_t& byte, int32_t timeoutMs);
    bool FillInput(int32_t timeoutMs, TInput& result);
    bool WriteAll(const uint8_t* data, int32_t count);
    bool Pause(int32_t ms);
    bool WaitFor(short events, int timeoutMs, bool& ready);

    std::shared_ptr<TShared> FShared;
    TShared::TSettings FSettings {};
    TSimPty FPty;
    int FWake[2] = {-1, -1};
    std::atomic<bool> FStopping {false};
    std::vector<uint8_t> FInput;
    std::size_t FInputPosition = 0;
    std::optional<uint8_t> FPushedBack;
    int64_t FStrayCount = 0; // status blocks served with the Stray fault
    TSimTransaction* FCurrent = nullptr; // collects the bytes read while serving
    std::thread FThread;
};
