/*
 * Carries a serial line over TCP, either raw or with the RFC 2217 Telnet options. Open parses the
 * name and connects; a Telnet connection is then negotiated, and a raw one is watched briefly for
 * an immediate hang-up. All socket traffic passes through Receive and SendAll, which feed a
 * TNetworkPortSession and raise EReadError with a reason in FReason; Write turns these into
 * EWriteError. FLine records the line settings made, which serve only to compute the line time
 * that Write waits out.
 */
#include "link/detail/NetworkPort.h"

#include "link/detail/PortBackendFactory.h"
#include "link/detail/SocketWait.h"
#include "link/detail/TcpConnect.h"
#include "link/PortErrors.h"

#include <algorithm>
#include <cerrno>

namespace {

using namespace std::chrono_literals;

// Sending may take this much longer than the line time of the bytes.
constexpr auto WriteGrace = 1000ms;
// What arrives at once on a quiet line is at most an abandoned image (twice
// its size with Telnet's doubling); a server that sends four times that
// without a pause floods the line.
constexpr std::size_t DiscardLimit = 4 * TNetworkPortSession::InputLimit;
// Of a server that hung up, its parting words are kept, not a flood.
constexpr std::size_t PartingLimit = 1024;

// A server's parting words ("Port already in use") when they are plain text.
std::string ServerText(const std::vector<uint8_t>& bytes)
{
    // Line breaks are skipped; any other byte outside printable ASCII discards the whole text, so
    // binary data is never shown as a message.
    std::string text;
    for (const uint8_t byte : bytes) {
        if (byte == '\r' || byte == '\n')
            continue;
        if (byte < 0x20 || byte > 0x7E)
            return std::string();
        text += static_cast<char>(byte);
    }
    return text;
}

} // namespace

TNetworkPortBackend::~TNetworkPortBackend()
{
    if (FSocket != NoSocket)
        CloseSocket(FSocket);
}

TPortState TNetworkPortBackend::Open(const std::string& device)
{
    FReason.clear();
    const std::optional<TNetworkAddress> address = ParseNetworkName(device);
    if (!address) {
        FReason = std::string("ungültiger Name, erwartet ") + NetworkNameForms;
        return TPortState::Missing;
    }
    return Connect(*address);
}

TPortState TNetworkPortBackend::Connect(const TNetworkAddress& address)
{
    const TClock::time_point start = TClock::now();
    const TSocket socket = ConnectTcp(address.Host, address.Port, start + std::chrono::milliseconds(FWaits.ConnectMs), FReason);
    // No connection means no device under that name: Missing, not InUse.
    if (socket == NoSocket)
        return TPortState::Missing;
    FSocket = socket;
    FTelnet = address.Scheme == TNetworkScheme::Rfc2217;
    // Each connection starts with a fresh session and default line settings, so nothing negotiated
    // or set on an earlier one carries over.
    FSession = TNetworkPortSession(FTelnet);
    FLine = TLineSettings {};
    try {
        if (FTelnet)
            Negotiate();
        else
            AwaitHangUp(TClock::now() - start);
        return TPortState::Available;
    } catch (const Exception&) {
        const std::string reason = FReason;
        Close();
        FReason = reason;
        return TPortState::InUse;
    }
}

void TNetworkPortBackend::AwaitHangUp(TClock::duration connectTime)
{
    // The wait is a base plus four times the measured connect time, capped by the limit; a connect
    // of 10 ms waits the base plus 40 ms.
    const auto wait = std::min<TClock::duration>(std::chrono::milliseconds(FWaits.HangUpLimitMs),
                                                 std::chrono::milliseconds(FWaits.HangUpBaseMs) + 4 * connectTime);
    const TClock::time_point deadline = TClock::now() + wait;
    // A predicate that is never true runs the wait to its deadline; a hang-up meanwhile throws
    // from Receive, and Connect catches it.
    ReceiveUntil(deadline, [] { return false; });
}

// Binary both ways (a control byte is data) and the COM-PORT-OPTION must be
// agreed; go-ahead suppression is asked for and taken as it comes.
void TNetworkPortBackend::Negotiate()
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(FWaits.NegotiationMs);
    SendAll(OpeningRequests(), deadline);
    // The wait stops once the session has agreed or seen a refusal. Refusal is tested first, so it
    // wins.
    ReceiveUntil(deadline, [this] { return FSession.Agreed() || FSession.Refused(); });
    if (FSession.Refused()) {
        FReason = "Server beherrscht RFC 2217 nicht (Binärmodus oder COM-PORT-OPTION abgelehnt)";
        throw EInvalidParameter();
    }
    if (!FSession.Agreed()) {
        FReason = "keine Antwort auf die RFC-2217-Aushandlung";
        throw EInvalidParameter();
    }
}

// Flow control off, DTR and RTS off. Servers need not answer these, so the
// answers are not awaited.
void TNetworkPortBackend::Prepare()
{
    if (!FTelnet)
        return;
    std::vector<uint8_t> commands;
    // All three SET-CONTROL commands go out in one send; the session stores any answers that
    // arrive later.
    for (const uint8_t value : {ComPortCommand::NoFlowControl, ComPortCommand::DtrOff, ComPortCommand::RtsOff}) {
        const std::vector<uint8_t> command = ComPortSubnegotiation(ComPortCommand::SetControl, {value});
        commands.insert(commands.end(), command.begin(), command.end());
    }
    SendAll(commands, TClock::now() + std::chrono::milliseconds(FWaits.NegotiationMs));
}

void TNetworkPortBackend::Close()
{
    // The member is cleared before closing, so a failing close cannot leave the handle for the
    // destructor to close again; EINTR counts as closed.
    const TSocket socket = FSocket;
    FSocket = NoSocket;
    FSession.DropData();
    const int error = CloseSocket(socket);
    if (error != 0 && error != EINTR)
        RaiseLastOSError();
}

// A raw server's line is set there; the settings only give the line time.
void TNetworkPortBackend::SetBaudRate(int32_t bitsPerSecond)
{
    if (bitsPerSecond <= 0)
        throw EInvalidParameter();
    // With Telnet the rate is recorded only after the server confirms it; a failure throws and
    // keeps the old rate. A positive rate also keeps LineTime's division defined.
    if (FTelnet)
        SetComPortValue(ComPortCommand::SetBaudRate, BaudRateValue(static_cast<uint32_t>(bitsPerSecond)), "SET-BAUDRATE");
    FLine.BaudRate = bitsPerSecond;
}

void TNetworkPortBackend::SetByteSize(uint8_t dataBits)
{
    if (dataBits < 5 || dataBits > 8)
        throw EInvalidParameter();
    if (FTelnet)
        SetComPortValue(ComPortCommand::SetDataSize, {dataBits}, "SET-DATASIZE");
    FLine.DataBits = dataBits;
}

// Stop bits and parity outside the enumerators change nothing, as on a
// serial device.
void TNetworkPortBackend::SetStopBits(TStopBits stopBits)
{
    const std::optional<uint8_t> code = StopSizeCode(stopBits);
    if (!code)
        return;
    if (FTelnet)
        SetComPortValue(ComPortCommand::SetStopSize, {*code}, "SET-STOPSIZE");
    FLine.StopBits = stopBits == TStopBits::One ? 1 : 2;
}

void TNetworkPortBackend::SetParity(TParity parity)
{
    const std::optional<uint8_t> code = ParityCode(parity);
    if (!code)
        return;
    if (FTelnet)
        SetComPortValue(ComPortCommand::SetParity, {*code}, "SET-PARITY");
    FLine.ParityBits = parity == TParity::None ? 0 : 1;
}

// The server answers with the value it set; another value is one the line
// cannot hold.
void TNetworkPortBackend::SetComPortValue(uint8_t command, const std::vector<uint8_t>& value, const char* name)
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(FWaits.NegotiationMs);
    std::optional<std::vector<uint8_t>>& answer = FSession.Answer(command);
    // The slot is emptied before sending, so an answer left over from an earlier command of the
    // same kind is not taken as this one's.
    answer.reset();
    SendAll(ComPortSubnegotiation(command, value), deadline);
    if (!ReceiveUntil(deadline, [&answer] { return answer.has_value(); })) {
        FReason = std::string("keine Antwort auf ") + name;
        throw EInvalidParameter();
    }
    if (*answer != value) {
        FReason = std::string("Server lehnt den Wert von ") + name + " ab";
        throw EInvalidParameter();
    }
}

int32_t TNetworkPortBackend::Read(void* buffer, int32_t count, int32_t timeoutMs)
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    const auto wanted = static_cast<std::size_t>(count);
    // Returns as soon as count bytes are pending, or at the deadline with whatever has arrived,
    // possibly nothing; a short count is not an error.
    ReceiveUntil(deadline, [this, wanted] { return FSession.Pending() >= wanted; });
    return static_cast<int32_t>(FSession.TakeData(static_cast<uint8_t*>(buffer), wanted));
}

void TNetworkPortBackend::Write(const void* buffer, int32_t count)
{
    const TClock::time_point start = TClock::now();
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    // For example, 10 bytes with 8 data bits, no parity and one stop bit are 100 bits; at 9600
    // bit/s that is 10416 microseconds.
    const TClock::duration lineTime = LineTime(count);
    try {
        SendAll(FTelnet ? EscapeIac(bytes, static_cast<std::size_t>(count))
                        : std::vector<uint8_t>(bytes, bytes + count),
                start + lineTime + WriteGrace);
        // The call returns no earlier than the line time after its start, as a drain would; an
        // interrupt ends that sleep with an error.
        if (!SleepUnlessInterrupted(start + lineTime))
            Interrupted();
    } catch (const EReadError& failure) {
        throw EWriteError(ComPortWriteErrorText, failure.ErrorCode());
    }
}

// Takes in what has arrived, without waiting for more.
void TNetworkPortBackend::DiscardInput()
{
    FSession.StartWait();
    std::size_t dropped = 0;
    // A deadline of now takes only what is already readable; the loop ends at the first Receive
    // that gets nothing. The final drop clears data left from before the loop.
    while (const std::size_t got = Receive(TClock::now())) {
        dropped += got;
        FSession.DropData();
        if (dropped > DiscardLimit)
            Flooded("Server sendet ohne Pause Daten");
    }
    FSession.DropData();
}

std::string TNetworkPortBackend::FailureReason() const
{
    return FReason;
}

bool TNetworkPortBackend::ReceiveUntil(TClock::time_point deadline, const std::function<bool()>& done)
{
    FSession.StartWait();
    // done is tested before each receive and once more after the deadline. A condition already met
    // returns at once; otherwise at least one receive happens.
    do {
        if (done())
            return true;
        Receive(deadline);
    } while (TClock::now() < deadline);
    return done();
}

std::size_t TNetworkPortBackend::Receive(TClock::time_point deadline)
{
    const TWaitEnd end = AwaitSocket(FSocket, TSocketEvent::Readable, deadline);
    if (end == TWaitEnd::Interrupted)
        Interrupted();
    if (end == TWaitEnd::Deadline)
        return 0;
    uint8_t chunk[4096];
    int error = 0;
    const std::ptrdiff_t got = ReceiveSome(FSocket, chunk, sizeof chunk, error);
    // An orderly close (zero bytes) and a reset both go to HungUp, which throws; EINTR and EAGAIN
    // return 0 so the caller's loop tries again.
    if (got == 0 || (got < 0 && error == ECONNRESET))
        HungUp(error);
    if (got < 0) {
        if (error == EINTR || error == EAGAIN)
            return 0;
        Broken(error);
    }
    AcknowledgeAtOnce(FSocket);
    // The session decodes and keeps the chunk; a non-empty text names a flood, which fails the
    // read. The returned count is of raw bytes, Telnet commands included.
    const std::string fault = FSession.Take(chunk, static_cast<std::size_t>(got));
    if (!fault.empty())
        Flooded(fault);
    const std::vector<uint8_t> replies = FSession.TakeReplies();
    if (!replies.empty())
        SendAll(replies, TClock::now() + std::chrono::milliseconds(FWaits.NegotiationMs));
    return static_cast<std::size_t>(got);
}

// Failures raise EReadError, so that a reply sent while reading fails the
// read; Write turns them into EWriteError.
void TNetworkPortBackend::SendAll(const std::vector<uint8_t>& bytes, TClock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const TWaitEnd end = AwaitSocket(FSocket, TSocketEvent::Writable, deadline);
        if (end == TWaitEnd::Interrupted)
            Interrupted();
        if (end == TWaitEnd::Deadline) {
            FReason = "Server nimmt keine Daten an";
            throw EReadError(ComPortReadErrorText, ETIMEDOUT);
        }
        int error = 0;
        const std::ptrdiff_t n = SendSome(FSocket, bytes.data() + sent, bytes.size() - sent, error);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (error == EPIPE || error == ECONNRESET) {
            HungUp(error);
        } else if (error != EINTR && error != EAGAIN) {
            Broken(error);
        }
    }
}

void TNetworkPortBackend::HungUp(int error)
{
    uint8_t chunk[512];
    int ignored = 0;
    std::ptrdiff_t got = 0;
    // Reads on until PartingLimit bytes are pending or a receive gets nothing. The parting text
    // then takes all pending data, including any unread from before the hang-up.
    while (FSession.Pending() < PartingLimit && (got = ReceiveSome(FSocket, chunk, sizeof chunk, ignored)) > 0)
        FSession.Take(chunk, static_cast<std::size_t>(got));
    std::vector<uint8_t> parting(FSession.Pending());
    parting.resize(FSession.TakeData(parting.data(), parting.size()));
    const std::string text = ServerText(parting);
    FReason = "Server hat die Verbindung beendet" + (text.empty() ? std::string() : ": " + text);
    throw EReadError(ComPortReadErrorText, error);
}

void TNetworkPortBackend::Broken(int error)
{
    FReason = "Verbindung gestört";
    throw EReadError(ComPortReadErrorText, error);
}

void TNetworkPortBackend::Interrupted()
{
    FReason = "abgebrochen";
    throw EReadError(ComPortReadErrorText, EINTR);
}

void TNetworkPortBackend::Flooded(const std::string& reason)
{
    FReason = reason;
    throw EReadError(ComPortReadErrorText);
}

// Start bit, data bits, parity bit and stop bits of each byte.
TNetworkPortBackend::TClock::duration TNetworkPortBackend::LineTime(int32_t count) const
{
    // 64 bits keep count times at most 12 bits times a million within range.
    const int64_t bits = int64_t {count} * (1 + FLine.DataBits + FLine.ParityBits + FLine.StopBits);
    return std::chrono::duration_cast<TClock::duration>(std::chrono::microseconds(bits * 1000000 / FLine.BaudRate));
}

std::unique_ptr<TPortBackend> MakeNetworkBackend()
{
    return std::make_unique<TNetworkPortBackend>();
}
