/*
 * Answers the controller protocol on the serving thread. Run reads one request byte at a time, and
 * Serve passes it to a handler that delays, paces, shortens or breaks its answer as this request's
 * settings snapshot demands. Each handler logs its steps into a TSimTransaction that ends up in
 * the shared log. Input comes in chunks into FInput and is consumed through ReadByte, with one
 * byte of push-back. Every wait also polls the wake pipe, so Stop ends any wait at once.
 */
#include "tools/zelsim/detail/SimServer.h"

#include "document/ImageProgramNumber.h"
#include "support/Exception.h"
#include "tools/zelsim/detail/SimPace.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Sent in place of the ACK or STX handshake under the WrongHandshake fault, and logged by its hex
// value since it has no name.
constexpr uint8_t WrongByte = 0x3F;
// The Stray fault's extra byte, after every StrayEvery-th status block.
constexpr uint8_t StrayByte = 0x00;
// Counted with a pre-increment, so the stray byte follows the 3rd, 6th, 9th and later status
// blocks served under Stray.
constexpr int64_t StrayEvery = 3;
// How long the simulator waits for the rest of a request before it gives up
// on it and waits for the next one.
constexpr int32_t RequestTimeoutMs = 1000;
// The computer has read its answer by then when the image write hangs up.
constexpr int32_t HangUpAfterWriteMs = 30;

void SleepUntil(std::chrono::steady_clock::time_point wake)
{
    // The absolute sleep treats steady_clock's count as a CLOCK_MONOTONIC time; because the end
    // time is absolute, a retry after EINTR does not lengthen the sleep.
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wake.time_since_epoch()).count();
    const timespec until {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

std::string HexByte(uint8_t byte)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

void AddStep(TSimTransaction& transaction, const std::string& step)
{
    // Text must not be empty, and Serve always starts it with "name:". The first step follows the
    // colon with a space and later ones a comma, for example "DC3 status: 192 bytes".
    transaction.Text += (transaction.Text.back() == ':' ? " " : ", ") + step;
}

std::string RequestName(uint8_t request)
{
    switch (request) {
    case ZELByte::IdentityRequest:
        return "DC4 identity";
    case ZELByte::StatusRequest:
        return "DC3 status";
    case ZELByte::WriteRequest:
        return "STX write";
    case ZELByte::ReadRequest:
        return "ENQ read";
    default:
        return "request " + HexByte(request);
    }
}

} // namespace

TZELSimulator::TServer::TServer(std::shared_ptr<TShared> shared) : FShared(std::move(shared))
{
    if (pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0)
        RaiseLastOSError();
    // Reserved at the image size, because FillInput resizes to that size before every read.
    FInput.reserve(ZELImageSize);
    // FThread is the last member, so every other member, including the pseudo-terminal, exists
    // before the thread starts running.
    FThread = std::thread([this] { Run(); });
}

TZELSimulator::TServer::~TServer()
{
    // Joins the thread before the wake pipe is closed, since the thread polls that pipe.
    Stop();
    close(FWake[0]);
    close(FWake[1]);
}

void TZELSimulator::TServer::Stop()
{
    if (!FThread.joinable())
        return;
    FStopping = true;
    const char wake = 1;
    // The pipe is never drained, so after this write every later poll on it returns at once and no
    // wait can begin again.
    while (write(FWake[1], &wake, 1) < 0 && errno == EINTR) {
    }
    FThread.join();
}

const std::string& TZELSimulator::TServer::SlavePath() const
{
    return FPty.SlavePath();
}

void TZELSimulator::TServer::Run()
{
    prctl(PR_SET_TIMERSLACK, 1UL); // paced answers keep to the microsecond
    uint8_t request = 0;
    // A wait of -1 ends only on input, stop or hang-up; the loop ends once HangUp has closed the
    // pair or the input ends.
    while (FPty.IsOpen() && ReadByte(request, -1) == TInput::Byte)
        Serve(request, TClock::now());
}

void TZELSimulator::TServer::Serve(uint8_t request, TClock::time_point received)
{
    // The observer is copied under the lock and called without it, so it may call the simulator's
    // setters, which take the same mutex.
    std::function<void(uint8_t)> observer;
    {
        std::lock_guard lock(FShared->Mutex);
        observer = FShared->RequestObserver;
    }
    if (observer)
        observer(request);
    // Taken after the observer runs, so settings the observer changes already apply to this
    // request.
    FSettings = FShared->Settings();
    TSimTransaction transaction;
    transaction.Request = request;
    transaction.Text = RequestName(request) + ":";
    transaction.Received.push_back(request);
    // Points at a local; it is cleared again before the transaction is moved into the log.
    FCurrent = &transaction;
    if (request == ZELByte::IdentityRequest) {
        const TIdentityBlock block = FShared->Identity();
        ServeBlock(transaction, block.data(), static_cast<int32_t>(block.size()), TSimFault::ShortIdentity, received);
    } else if (request == ZELByte::StatusRequest) {
        const std::vector<uint8_t> answer = StatusAnswer();
        ServeBlock(transaction, answer.data(), static_cast<int32_t>(answer.size()), TSimFault::ShortStatus, received);
    } else if (request == ZELByte::WriteRequest) {
        ServeWrite(transaction, received);
    } else if (request == ZELByte::ReadRequest) {
        ServeRead(transaction, received);
    } else {
        AddStep(transaction, "ignored");
    }
    FCurrent = nullptr;
    FShared->Record(std::move(transaction));
}

void TZELSimulator::TServer::ServeBlock(TSimTransaction& transaction, const uint8_t* block, int32_t size,
                                        TSimFault shortFault, TClock::time_point received)
{
    const auto start = AnswerStart(received);
    if (!start) {
        AddStep(transaction, "no answer");
        return;
    }
    if (FSettings.Fault == TSimFault::HangUp) {
        // HangUp sends half the block, for example 16 of the 33 identity bytes, then closes the
        // pair.
        if (Answer(transaction, block, size / 2, *start))
            HangUp(transaction);
        return;
    }
    // The short fault for this block cuts the last byte, so 192 status bytes become 191.
    const int32_t count = FSettings.Fault == shortFault ? size - 1 : size;
    if (AnswerBlock(transaction, block, count, *start))
        AddStep(transaction, std::to_string(count) + " bytes");
}

std::vector<uint8_t> TZELSimulator::TServer::StatusAnswer()
{
    const TStatusBlock block = FShared->Status();
    std::vector<uint8_t> answer(block.begin(), block.end());
    // The counter moves only while Stray is set, so blocks served without it do not shift the
    // rhythm.
    if (FSettings.Fault == TSimFault::Stray && ++FStrayCount % StrayEvery == 0)
        answer.push_back(StrayByte);
    return answer;
}

void TZELSimulator::TServer::ServeWrite(TSimTransaction& transaction, TClock::time_point received)
{
    const auto start = AnswerStart(received);
    if (!start) {
        AddStep(transaction, "no answer");
        return;
    }
    const bool ready = FSettings.Fault != TSimFault::WrongHandshake;
    // After a wrong handshake byte the image is not read at all.
    if (!AnswerByte(transaction, ready ? ZELByte::Ack : WrongByte, *start) || !ready)
        return;
    TZELImage image {};
    if (!ReceiveImage(transaction, image))
        return;
    if (FSettings.Fault == TSimFault::HangUp) {
        // The image still counts as written but is not adopted, and the pause gives the computer
        // time to read before the hang-up.
        FShared->ImageReceived(image, false);
        if (Pause(HangUpAfterWriteMs))
            HangUp(transaction);
        return;
    }
    const bool accepted = FSettings.Fault != TSimFault::WrongFinalAck;
    FShared->ImageReceived(image, accepted);
    // The final byte goes out at once: only the first answer of a request waits for the Delay
    // fault.
    AnswerByte(transaction, accepted ? ZELByte::Ack : ZELByte::Nak, TClock::now());
}

void TZELSimulator::TServer::ServeRead(TSimTransaction& transaction, TClock::time_point received)
{
    uint8_t low = 0;
    uint8_t high = 0;
    // Each byte of the program number gets its own one-second limit.
    if (ReadByte(low, RequestTimeoutMs) != TInput::Byte || ReadByte(high, RequestTimeoutMs) != TInput::Byte) {
        AddStep(transaction, "program number incomplete");
        return;
    }
    // Low byte first: low 0x34 and high 0x12 give 0x1234, that is 4660.
    transaction.ProgramNumber = low | high << 8;
    transaction.Text = RequestName(ZELByte::ReadRequest) + " " + std::to_string(transaction.ProgramNumber) + ":";
    // The delay is still measured from the arrival of the request byte, not from the program
    // number.
    const auto start = AnswerStart(received);
    if (!start) {
        AddStep(transaction, "no answer");
        return;
    }
    // Only the number of the image held here is granted; any other number gets a NAK.
    const bool own = transaction.ProgramNumber == ImageProgramNumber(FShared->Image());
    if (FSettings.Fault == TSimFault::Refuse || !own) {
        AnswerByte(transaction, ZELByte::Nak, *start);
        return;
    }
    const bool granted = FSettings.Fault != TSimFault::WrongHandshake;
    if (!AnswerByte(transaction, granted ? ZELByte::Granted : WrongByte, *start) || !granted)
        return;
    uint8_t goAhead = 0;
    const TInput input = ReadByte(goAhead, RequestTimeoutMs);
    // A timeout or end of input also lands here, and the transaction then ends with "no ACK".
    if (input != TInput::Byte || goAhead != ZELByte::Ack) {
        if (input == TInput::Byte) {
            FPushedBack = goAhead; // the computer gave up and starts anew
            // ReadByte already added the byte here; it is removed so that it is counted once, in
            // the transaction it will start.
            transaction.Received.pop_back();
        }
        AddStep(transaction, "no ACK");
        return;
    }
    AddStep(transaction, "ACK received");
    SendImage(transaction);
}

void TZELSimulator::TServer::SendImage(TSimTransaction& transaction)
{
    const TZELImage image = FShared->Image();
    if (FSettings.Fault == TSimFault::HangUp) {
        // HangUp sends 4096 of the 8192 image bytes, then closes the pair.
        if (Answer(transaction, image.data(), ZELImageSize / 2, TClock::now()))
            HangUp(transaction);
        return;
    }
    const int32_t count = FSettings.Fault == TSimFault::ShortImage ? ZELImageSize - 1 : ZELImageSize;
    if (AnswerBlock(transaction, image.data(), count, TClock::now()))
        AddStep(transaction, std::to_string(count) + " bytes");
}

bool TZELSimulator::TServer::ReceiveImage(TSimTransaction& transaction, TZELImage& image)
{
    int32_t received = 0;
    while (received < ZELImageSize) {
        // Refills only when the buffer is used up. The limit applies to each gap between chunks,
        // so a slow but steady image is still received.
        if (FInputPosition == FInput.size()) {
            TInput input = TInput::Byte;
            if (!FillInput(RequestTimeoutMs, input)) {
                AddStep(transaction, "image incomplete (" + std::to_string(received) + " bytes)");
                return false;
            }
        }
        // Copies whole chunks at a time. It never takes more than the image still needs, so bytes
        // that follow the image stay buffered for the next request.
        const auto take = std::min<std::size_t>(FInput.size() - FInputPosition, ZELImageSize - received);
        const auto first = FInput.begin() + static_cast<std::ptrdiff_t>(FInputPosition);
        std::copy_n(first, take, image.begin() + received);
        transaction.Received.insert(transaction.Received.end(), first, first + static_cast<std::ptrdiff_t>(take));
        FInputPosition += take;
        received += static_cast<int32_t>(take);
    }
    AddStep(transaction, "8192 bytes received");
    return true;
}

std::optional<TZELSimulator::TServer::TClock::time_point> TZELSimulator::TServer::AnswerStart(
    TClock::time_point received)
{
    // Silence skips every answer, and so do a Delay with a delay of zero or less (which answers at
    // once) and a stop during the delay: a stop yields no answer as well.
    if (FSettings.Fault == TSimFault::Silence)
        return std::nullopt;
    if (FSettings.Fault != TSimFault::Delay || FSettings.DelayMs <= 0)
        return received;
    if (!Pause(FSettings.DelayMs))
        return std::nullopt;
    return TClock::now();
}

// Paced, the answer keeps to its schedule (TSimPace): each write sends
// everything that is due by then.
bool TZELSimulator::TServer::Answer(TSimTransaction& transaction, const uint8_t* data, int32_t count,
                                    TClock::time_point start)
{
    // Unpaced, due is the whole count from the start, so everything goes out in one WriteAll.
    // Paced, a 192-byte status block spreads over about 18.3 ms (192 × 11 / 115200 s).
    const TSimPace pace(start, count);
    for (int32_t sent = 0; sent < count;) {
        const int32_t due = FSettings.Pacing ? pace.DueAt(TClock::now()) : count;
        if (due <= sent) {
            // Nothing new is due yet, so the thread sleeps until the next chunk completes. This
            // sleep does not watch the wake pipe, but it lasts at most about one chunk.
            SleepUntil(pace.NextSend(sent));
            continue;
        }
        // Checks for a stop before each write, so a long paced answer stops between chunks.
        if (FStopping || !WriteAll(data + sent, due - sent))
            return false;
        // Counts only bytes written, so a broken answer logs what actually went out.
        transaction.BytesAnswered += due - sent;
        sent = due;
    }
    return true;
}

// The Stall fault's one stalled block: half of it, a pause far beyond the
// computer's time-out, then the rest as if nothing had happened.
bool TZELSimulator::TServer::AnswerBlock(TSimTransaction& transaction, const uint8_t* data, int32_t count,
                                         TClock::time_point start)
{
    // TakeStall disarms the stall, so only one block stalls for each SetFault.
    if (!FShared->TakeStall())
        return Answer(transaction, data, count, start);
    const int32_t half = count / 2;
    // Example: a 192-byte status block with no delay set sends 96 bytes, pauses 2000 ms, then
    // sends the other 96.
    const int32_t pause = FSettings.DelayMs > 0 ? FSettings.DelayMs : DefaultStallMs;
    if (!Answer(transaction, data, half, start) || !Pause(pause))
        return false;
    AddStep(transaction, std::to_string(half) + " bytes, stalled " + std::to_string(pause) + " ms");
    // Pacing restarts from now, so the second half does not count as overdue and burst out all at
    // once.
    return Answer(transaction, data + half, count - half, TClock::now());
}

bool TZELSimulator::TServer::AnswerByte(TSimTransaction& transaction, uint8_t byte, TClock::time_point start)
{
    if (!Answer(transaction, &byte, 1, start))
        return false;
    static const std::pair<uint8_t, const char*> names[] = {
        {ZELByte::Ack, "ACK"}, {ZELByte::Nak, "NAK"}, {ZELByte::Granted, "STX"}};
    std::string name = HexByte(byte);
    // Bytes without a name, such as WrongByte, keep their hex text.
    for (const auto& [value, text] : names)
        if (value == byte)
            name = text;
    AddStep(transaction, name);
    return true;
}

void TZELSimulator::TServer::HangUp(TSimTransaction& transaction)
{
    FPty.Close();
    // Set only after the pair is closed; Run's loop then ends because IsOpen is false.
    FShared->HungUp = true;
    AddStep(transaction, "hung up");
}

TZELSimulator::TServer::TInput TZELSimulator::TServer::ReadByte(uint8_t& byte, int32_t timeoutMs)
{
    // The pushed-back byte is served before any buffered input, and it is added again to the
    // transaction now being served.
    if (FPushedBack) {
        byte = *FPushedBack;
        FPushedBack.reset();
        if (FCurrent)
            FCurrent->Received.push_back(byte);
        return TInput::Byte;
    }
    TInput result = TInput::Byte;
    // FillInput sets result to Timeout or End when it returns false.
    if (FInputPosition == FInput.size() && !FillInput(timeoutMs, result))
        return result;
    byte = FInput[FInputPosition++];
    if (FCurrent)
        FCurrent->Received.push_back(byte);
    return TInput::Byte;
}

// Replaces the consumed input with whatever the computer has sent, waiting
// up to timeoutMs (-1: until stopped) for the first byte.
bool TZELSimulator::TServer::FillInput(int32_t timeoutMs, TInput& result)
{
    // The deadline is fixed once, so retries after EAGAIN or EINTR do not extend the wait; -1
    // becomes an endless poll below.
    const auto deadline = TClock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        int wait = -1;
        if (timeoutMs >= 0)
            wait = static_cast<int>(std::max<int64_t>(
                0, std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count()));
        bool ready = false;
        if (!WaitFor(POLLIN, wait, ready)) {
            result = TInput::End;
            return false;
        }
        if (!ready) {
            result = TInput::Timeout;
            return false;
        }
        // Resizes to the image size so one read can take up to 8192 bytes, then cuts back to what
        // arrived.
        FInput.resize(ZELImageSize);
        const ssize_t n = read(FPty.Master(), FInput.data(), FInput.size());
        FInput.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        FInputPosition = 0;
        if (n > 0) {
            FShared->BytesReceived += n;
            return true;
        }
        // A zero read or any other error ends the input; EAGAIN and EINTR poll again until the
        // same deadline.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            result = TInput::End;
            return false;
        }
    }
}

bool TZELSimulator::TServer::WriteAll(const uint8_t* data, int32_t count)
{
    while (count > 0) {
        // Loops over partial writes. When the write would block it waits for POLLOUT without a
        // time limit, until a stop or error.
        const ssize_t n = write(FPty.Master(), data, static_cast<std::size_t>(count));
        if (n > 0) {
            data += n;
            count -= static_cast<int32_t>(n);
            continue;
        }
        bool ready = false;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && WaitFor(POLLOUT, -1, ready))
            continue;
        // A zero-byte write or any other error gives up on the answer.
        return false;
    }
    return true;
}

// Sleeps ms unless stopped; false when stopped.
bool TZELSimulator::TServer::Pause(int32_t ms)
{
    // Polls only the wake pipe, so a readable pipe means a stop and ends the pause early.
    pollfd wake {FWake[0], POLLIN, 0};
    const auto deadline = TClock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
        // A pause of zero or less returns at once.
        if (left <= 0)
            return !FStopping;
        if (poll(&wake, 1, static_cast<int>(left)) > 0 || FStopping)
            return false;
    }
}

// Waits for events on the master side; false when stopped or the pair is gone.
bool TZELSimulator::TServer::WaitFor(short events, int timeoutMs, bool& ready)
{
    if (FStopping || !FPty.IsOpen())
        return false;
    pollfd fds[2] = {{FPty.Master(), events, 0}, {FWake[0], POLLIN, 0}};
    int result = 0;
    // An EINTR retry starts the full timeout again.
    while ((result = poll(fds, 2, timeoutMs)) < 0 && errno == EINTR) {
    }
    // Fails on a stop, on wake-pipe activity, or when the master reports an error or is invalid.
    if (result < 0 || FStopping || fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLNVAL)) != 0)
        return false;
    // POLLHUP also counts as ready, so the caller reads and finds the end itself.
    ready = (fds[0].revents & (events | POLLHUP)) != 0;
    return true;
}
