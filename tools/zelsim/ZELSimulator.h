#pragma once

#include "document/ImageProgramNumber.h"
#include "document/ZELFile.h"
#include "link/ZELLink.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// What the simulated controller does wrong, for testing every failure path.
enum class TSimFault {
    None,
    Silence,        // no answer to any request
    WrongHandshake, // 0x3F instead of the ACK to a write request or the STX to a read request
    WrongFinalAck,  // NAK instead of the ACK after a written image
    ShortIdentity,  // 32 of the 33 identity bytes
    ShortStatus,    // 191 of the 192 status bytes
    ShortImage,     // 8191 of the 8192 image bytes
    Refuse,         // NAK to every read request, whatever its number
    Delay,          // the first answer of every request comes Delay ms late
    HangUp,         // closes the pseudo-terminal in the middle of an answer
    Stall,          // the first block answered after SetFault stops halfway for Delay ms, then goes on
    Stray,          // every third status block is followed at once by one byte more
};
// Command-line names: none, silence, handshake, final-ack, short-identity,
// short-status, short-image, refuse, delay, hangup, stall, stray.
std::string SimFaultName(TSimFault fault);
bool ParseSimFault(const std::string& name, TSimFault& fault);
const std::vector<TSimFault>& AllSimFaults();

// One request the simulator has served.
struct TSimTransaction {
    uint8_t Request = 0;
    int32_t ProgramNumber = -1; // the number of a read request, else -1
    int32_t BytesAnswered = 0;  // bytes sent in answer, handshakes included
    std::vector<uint8_t> Received; // every byte the computer sent, request byte first
    std::string Text;           // one line for the log
};

// A ZEL controller on the master side of a pseudo-terminal. The computer side
// opens SlavePath() like a serial port. A thread answers the requests of the
// controller protocol; everything else may be called from any thread. The
// simulator keeps the slave open itself, so the computer side may close and
// reopen it at will.
class TZELSimulator {
public:
    TZELSimulator();
    ~TZELSimulator();
    TZELSimulator(const TZELSimulator&) = delete;
    TZELSimulator& operator=(const TZELSimulator&) = delete;

    // Serving starts at construction. Stop ends it for good; Reopen starts
    // again on a fresh pseudo-terminal (after a hang-up), keeping everything else.
    void Stop();
    void Reopen();
    const std::string& SlavePath() const;
    // True once a HangUp fault has closed the pseudo-terminal.
    bool HungUp() const;

    void SetImage(const TZELImage& image);
    TZELImage Image() const;
    void SetProgramNumber(uint16_t number);
    uint16_t ProgramNumber() const;

    void SetStateByte(uint8_t state);
    // Padded with blanks or cut to 16 characters.
    void SetTypeText(const std::string& text);
    void SetSecondText(const std::string& text);
    TIdentityBlock IdentityBlock() const;

    // Pacing on (the default): answers leave at 115200 baud, 11 bit times a byte.
    void SetPacing(bool on);
    // Setting a fault arms the one stall of Stall anew.
    void SetFault(TSimFault fault);
    // The delay of Delay and the pause of Stall (0: DefaultStallMs for Stall).
    void SetDelay(int32_t ms);
    // Longer than both of the computer's time-outs for an answer.
    static constexpr int32_t DefaultStallMs = 2000;

    bool HasWrittenImage() const;
    TZELImage LastWrittenImage() const;
    int64_t BytesReceived() const;
    // The log keeps the latest LogWindow transactions, oldest first, so that
    // a simulator serving for days keeps its memory and its pace.
    static constexpr std::size_t LogWindow = 1000;
    std::vector<TSimTransaction> Transactions() const;
    // Waits until at least count transactions have been served since the
    // start, all of them counted; false on time-out.
    bool WaitForTransactions(std::size_t count, int32_t timeoutMs) const;
    // Called on the serving thread with each transaction's log line.
    void SetLogSink(std::function<void(const std::string&)> sink);
    // Called on the serving thread as each request arrives, before it is
    // answered: the computer waits for the answer, so a test may change the
    // line's settings meanwhile without a race.
    void SetRequestObserver(std::function<void(uint8_t request)> observer);

private:
    class TServer;
    struct TShared;
    std::shared_ptr<TShared> FShared;
    std::unique_ptr<TServer> FServer;
};
