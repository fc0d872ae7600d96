/*
 * Public face of the simulator: TShared holds the settings, images, identity block and log behind
 * one mutex, and TServer runs the serving thread. Setters lock the mutex and write fields that the
 * server reads as a snapshot at each request. Reopen replaces the server on a fresh
 * pseudo-terminal, while everything in TShared carries over.
 */
#include "tools/zelsim/ZELSimulator.h"

#include "support/LocalTime.h"
#include "tools/zelsim/detail/SimServer.h"
#include "tools/zelsim/detail/SimStatus.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace {

constexpr std::size_t IdentityTextLength = 16;

void PutIdentityText(TIdentityBlock& block, std::size_t first, std::string text)
{
    // Pads with blanks or cuts to 16 characters; the texts at 1 and 17 fill bytes 1 to 32, after
    // the state byte at 0.
    text.resize(IdentityTextLength, ' ');
    std::copy(text.begin(), text.end(), block.begin() + static_cast<std::ptrdiff_t>(first));
}

} // namespace

TZELSimulator::TShared::TSettings TZELSimulator::TShared::Settings() const
{
    std::lock_guard lock(Mutex);
    return {Pacing, Fault, DelayMs};
}

TZELImage TZELSimulator::TShared::Image() const
{
    std::lock_guard lock(Mutex);
    return ProgramImage;
}

TIdentityBlock TZELSimulator::TShared::Identity() const
{
    std::lock_guard lock(Mutex);
    return IdentityBlock;
}

TStatusBlock TZELSimulator::TShared::Status() const
{
    // Tenths since Started: 12.345 s gives 12345 ms, which gives 123.
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - Started)
                            .count() / 100;
    // Image takes the mutex itself, so Status must not be called with it held.
    return LiveStatusBlock(Image(), tenths, LocalTime(std::time(nullptr)).Time);
}

bool TZELSimulator::TShared::TakeStall()
{
    std::lock_guard lock(Mutex);
    // The exchange clears the arm whether or not it was set, so after SetFault only the first call
    // returns true.
    return Fault == TSimFault::Stall && std::exchange(StallArmed, false);
}

void TZELSimulator::TShared::ImageReceived(const TZELImage& image, bool adopted)
{
    std::lock_guard lock(Mutex);
    HasWritten = true;
    // Written is kept even when the image is not adopted, so a NAKed or hung-up write can still be
    // inspected.
    Written = image;
    if (adopted)
        ProgramImage = image;
}

void TZELSimulator::TShared::Record(TSimTransaction transaction)
{
    std::function<void(const std::string&)> sink;
    // The line is copied before the transaction is moved into the log.
    const std::string line = transaction.Text;
    {
        std::lock_guard lock(Mutex);
        // Keeps at most LogWindow entries, while TransactionCount keeps counting, so waits for
        // higher counts still work.
        if (Transactions.size() == LogWindow)
            Transactions.pop_front();
        Transactions.push_back(std::move(transaction));
        ++TransactionCount;
        sink = LogSink;
    }
    // Notifies and calls the sink after the lock is released, so a sink may call back into the
    // simulator.
    Changed.notify_all();
    if (sink)
        sink(line);
}

TZELSimulator::TZELSimulator() : FShared(std::make_shared<TShared>())
{
    PutIdentityText(FShared->IdentityBlock, 1, "ZEL-32/N3,V9.5");
    PutIdentityText(FShared->IdentityBlock, 17, "ZELSIM");
    FServer = std::make_unique<TServer>(FShared);
}

TZELSimulator::~TZELSimulator() = default;

void TZELSimulator::Stop()
{
    FServer->Stop();
}

void TZELSimulator::Reopen()
{
    // Destroying the old server joins its thread first, so no old thread can set HungUp again
    // after it is cleared.
    FServer.reset();
    FShared->HungUp = false;
    FServer = std::make_unique<TServer>(FShared);
}

const std::string& TZELSimulator::SlavePath() const
{
    return FServer->SlavePath();
}

bool TZELSimulator::HungUp() const
{
    return FShared->HungUp;
}

void TZELSimulator::SetImage(const TZELImage& image)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->ProgramImage = image;
}

TZELImage TZELSimulator::Image() const
{
    return FShared->Image();
}

void TZELSimulator::SetProgramNumber(uint16_t number)
{
    std::lock_guard lock(FShared->Mutex);
    SetImageProgramNumber(FShared->ProgramImage, number);
}

uint16_t TZELSimulator::ProgramNumber() const
{
    return ImageProgramNumber(FShared->Image());
}

void TZELSimulator::SetStateByte(uint8_t state)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->IdentityBlock[0] = state;
}

void TZELSimulator::SetTypeText(const std::string& text)
{
    std::lock_guard lock(FShared->Mutex);
    PutIdentityText(FShared->IdentityBlock, 1, text);
}

void TZELSimulator::SetSecondText(const std::string& text)
{
    std::lock_guard lock(FShared->Mutex);
    PutIdentityText(FShared->IdentityBlock, 17, text);
}

TIdentityBlock TZELSimulator::IdentityBlock() const
{
    return FShared->Identity();
}

void TZELSimulator::SetPacing(bool on)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->Pacing = on;
}

void TZELSimulator::SetFault(TSimFault fault)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->Fault = fault;
    // Re-arms the stall for any fault, and it takes effect only once Stall is set.
    FShared->StallArmed = true;
}

void TZELSimulator::SetDelay(int32_t ms)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->DelayMs = ms;
}

bool TZELSimulator::HasWrittenImage() const
{
    std::lock_guard lock(FShared->Mutex);
    return FShared->HasWritten;
}

TZELImage TZELSimulator::LastWrittenImage() const
{
    std::lock_guard lock(FShared->Mutex);
    return FShared->Written;
}

int64_t TZELSimulator::BytesReceived() const
{
    return FShared->BytesReceived;
}

std::vector<TSimTransaction> TZELSimulator::Transactions() const
{
    std::lock_guard lock(FShared->Mutex);
    return {FShared->Transactions.begin(), FShared->Transactions.end()};
}

bool TZELSimulator::WaitForTransactions(std::size_t count, int32_t timeoutMs) const
{
    std::unique_lock lock(FShared->Mutex);
    // The predicate also covers a count reached before the call and spurious wake-ups.
    return FShared->Changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return FShared->TransactionCount >= count; });
}

void TZELSimulator::SetLogSink(std::function<void(const std::string&)> sink)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->LogSink = std::move(sink);
}

void TZELSimulator::SetRequestObserver(std::function<void(uint8_t request)> observer)
{
    std::lock_guard lock(FShared->Mutex);
    FShared->RequestObserver = std::move(observer);
}
