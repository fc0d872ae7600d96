#include "NetworkPort.h"

#include "ComPort.h"
#include "PortBackendFactory.h"
#include "TcpConnect.h"

#include <algorithm>
#include <cerrno>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The wait for a hang-up after connecting: this plus four connection times.
constexpr auto HangUpWaitBase = 20ms;
constexpr auto HangUpWaitLimit = 200ms;
// Sending may take this much longer than the line time of the bytes.
constexpr auto WriteGrace = 1000ms;

// A server's parting words ("Port already in use") when they are plain text.
std::string ServerText(const std::deque<uint8_t>& bytes)
{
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
    const TSocket socket = ConnectTcp(address.Host, address.Port, start + std::chrono::milliseconds(ConnectTimeoutMs), FReason);
    if (socket == NoSocket)
        return TPortState::Missing;
    FSession = TSession {};
    FSocket = socket;
    FTelnet = address.Scheme == TNetworkScheme::Rfc2217;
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
    const TClock::time_point deadline = TClock::now() + std::min<TClock::duration>(HangUpWaitLimit, HangUpWaitBase + 4 * connectTime);
    while (Receive(deadline)) {
    }
}

// Binary both ways (a control byte is data) and the COM-PORT-OPTION must be
// agreed; go-ahead suppression is asked for and taken as it comes.
void TNetworkPortBackend::Negotiate()
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(NegotiationTimeoutMs);
    SendAll(OpeningRequests(), deadline);
    while (!(FSession.BinaryOut && FSession.BinaryIn && FSession.ComPort)) {
        if (FSession.Refused) {
            FReason = "Server beherrscht RFC 2217 nicht (Binärmodus oder COM-PORT-OPTION abgelehnt)";
            throw EInvalidParameter();
        }
        if (!Receive(deadline)) {
            FReason = "keine Antwort auf die RFC-2217-Aushandlung";
            throw EInvalidParameter();
        }
    }
}

// Flow control off, DTR and RTS off. Servers need not answer these, so the
// answers are not awaited.
void TNetworkPortBackend::Prepare()
{
    if (!FTelnet)
        return;
    std::vector<uint8_t> commands;
    for (const uint8_t value : {ComPortCommand::NoFlowControl, ComPortCommand::DtrOff, ComPortCommand::RtsOff}) {
        const std::vector<uint8_t> command = ComPortSubnegotiation(ComPortCommand::SetControl, {value});
        commands.insert(commands.end(), command.begin(), command.end());
    }
    SendAll(commands, TClock::now() + std::chrono::milliseconds(NegotiationTimeoutMs));
}

void TNetworkPortBackend::Close()
{
    const TSocket socket = FSocket;
    FSocket = NoSocket;
    FSession.Input.clear();
    const int error = CloseSocket(socket);
    if (error != 0 && error != EINTR)
        throw EOSError(error);
}

// A raw server's line is set there; the settings only give the line time.
// Selectors out of range change nothing, as on a serial device.
void TNetworkPortBackend::SetLineField(TLineField field, int32_t value)
{
    const bool valid = (field == TLineField::BaudRate && value > 0) ||
                       (field == TLineField::ByteSize && value >= 5 && value <= 8) ||
                       (field == TLineField::StopBits && value >= 0 && value <= 2) ||
                       (field == TLineField::Parity && value >= 0 && value <= 4);
    if (!valid && (field == TLineField::BaudRate || field == TLineField::ByteSize))
        throw EInvalidParameter();
    if (!valid)
        return;
    if (FTelnet) {
        switch (field) {
        case TLineField::BaudRate:
            SetComPortValue(ComPortCommand::SetBaudRate, BaudRateValue(static_cast<uint32_t>(value)), "SET-BAUDRATE");
            break;
        case TLineField::ByteSize:
            SetComPortValue(ComPortCommand::SetDataSize, {static_cast<uint8_t>(value)}, "SET-DATASIZE");
            break;
        case TLineField::StopBits:
            SetComPortValue(ComPortCommand::SetStopSize, {StopSizeCode(static_cast<uint8_t>(value))}, "SET-STOPSIZE");
            break;
        case TLineField::Parity:
            SetComPortValue(ComPortCommand::SetParity, {ParityCode(static_cast<uint8_t>(value))}, "SET-PARITY");
            break;
        }
    }
    RecordLineField(field, value);
}

// The server answers with the value it set; another value is one the line
// cannot hold.
void TNetworkPortBackend::SetComPortValue(uint8_t command, const std::vector<uint8_t>& value, const char* name)
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(NegotiationTimeoutMs);
    std::optional<std::vector<uint8_t>>& answer = FSession.Answers.at(command);
    answer.reset();
    SendAll(ComPortSubnegotiation(command, value), deadline);
    while (!answer) {
        if (!Receive(deadline)) {
            FReason = std::string("keine Antwort auf ") + name;
            throw EInvalidParameter();
        }
    }
    if (*answer != value) {
        FReason = std::string("Server lehnt den Wert von ") + name + " ab";
        throw EInvalidParameter();
    }
}

void TNetworkPortBackend::RecordLineField(TLineField field, int32_t value)
{
    switch (field) {
    case TLineField::BaudRate:
        FSession.BaudRate = value;
        break;
    case TLineField::ByteSize:
        FSession.DataBits = value;
        break;
    case TLineField::StopBits:
        FSession.StopBits = value == 0 ? 1 : 2;
        break;
    case TLineField::Parity:
        FSession.ParityBits = value == 0 ? 0 : 1;
        break;
    }
}

int32_t TNetworkPortBackend::Read(void* buffer, int32_t count, int32_t timeoutMs)
{
    const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    while (FSession.Input.size() < static_cast<std::size_t>(count) && Receive(deadline)) {
    }
    const auto n = std::min(FSession.Input.size(), static_cast<std::size_t>(count));
    std::copy_n(FSession.Input.begin(), n, static_cast<uint8_t*>(buffer));
    FSession.Input.erase(FSession.Input.begin(), FSession.Input.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int32_t>(n);
}

void TNetworkPortBackend::Write(const void* buffer, int32_t count)
{
    const TClock::time_point start = TClock::now();
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    const TClock::duration lineTime = LineTime(count);
    try {
        SendAll(FTelnet ? EscapeIac(bytes, static_cast<std::size_t>(count))
                        : std::vector<uint8_t>(bytes, bytes + count),
                start + lineTime + WriteGrace);
    } catch (const EReadError& failure) {
        throw EWriteError(ComPortWriteErrorText, failure.ErrorCode());
    }
    std::this_thread::sleep_until(start + lineTime);
}

void TNetworkPortBackend::DiscardInput()
{
    while (Receive(TClock::now())) {
    }
    FSession.Input.clear();
}

std::string TNetworkPortBackend::FailureReason() const
{
    return FReason;
}

bool TNetworkPortBackend::Receive(TClock::time_point deadline)
{
    if (!WaitForSocket(FSocket, TSocketEvent::Readable, deadline))
        return false;
    uint8_t chunk[4096];
    int error = 0;
    const std::ptrdiff_t got = ReceiveSome(FSocket, chunk, sizeof chunk, error);
    if (got == 0 || (got < 0 && error == ECONNRESET))
        HungUp(error);
    if (got < 0) {
        if (error == EINTR || error == EAGAIN)
            return true;
        FReason = "Verbindung gestört";
        throw EReadError(ComPortReadErrorText, error);
    }
    AcknowledgeAtOnce(FSocket);
    for (const TTelnetEvent& event : Take(chunk, static_cast<std::size_t>(got)))
        Handle(event);
    return true;
}

std::vector<TTelnetEvent> TNetworkPortBackend::Take(const uint8_t* bytes, std::size_t count)
{
    std::vector<TTelnetEvent> events;
    if (!FTelnet) {
        FSession.Input.insert(FSession.Input.end(), bytes, bytes + count);
        return events;
    }
    std::vector<uint8_t> data;
    FSession.Decoder.Feed(bytes, count, data, events);
    FSession.Input.insert(FSession.Input.end(), data.begin(), data.end());
    return events;
}

void TNetworkPortBackend::Handle(const TTelnetEvent& event)
{
    const bool yes = event.Verb == Telnet::Do || event.Verb == Telnet::Will;
    const bool no = event.Verb == Telnet::Dont || event.Verb == Telnet::Wont;
    if (event.Option == Telnet::Binary && (yes || no)) {
        (event.Verb == Telnet::Do ? FSession.BinaryOut : FSession.BinaryIn) = yes;
        FSession.Refused = FSession.Refused || no;
    } else if (event.Option == Telnet::ComPortOption && (event.Verb == Telnet::Do || event.Verb == Telnet::Dont)) {
        FSession.ComPort = yes;
        FSession.Refused = FSession.Refused || no;
    } else if (event.Verb == Telnet::Sb && event.Option == Telnet::ComPortOption && !event.Payload.empty()) {
        const int command = event.Payload[0] - ComPortCommand::ServerOffset;
        if (command >= 0 && static_cast<std::size_t>(command) < FSession.Answers.size())
            FSession.Answers[static_cast<std::size_t>(command)] =
                std::vector<uint8_t>(event.Payload.begin() + 1, event.Payload.end());
    }
    const std::vector<uint8_t> reply = OptionReply(event.Verb, event.Option);
    if (!reply.empty())
        SendAll(reply, TClock::now() + std::chrono::milliseconds(NegotiationTimeoutMs));
}

// Failures raise EReadError, so that a reply sent while reading fails the
// read; Write turns them into EWriteError.
void TNetworkPortBackend::SendAll(const std::vector<uint8_t>& bytes, TClock::time_point deadline)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!WaitForSocket(FSocket, TSocketEvent::Writable, deadline)) {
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
            FReason = "Verbindung gestört";
            throw EReadError(ComPortReadErrorText, error);
        }
    }
}

void TNetworkPortBackend::HungUp(int error)
{
    uint8_t chunk[512];
    int ignored = 0;
    std::ptrdiff_t got = 0;
    while ((got = ReceiveSome(FSocket, chunk, sizeof chunk, ignored)) > 0)
        Take(chunk, static_cast<std::size_t>(got));
    const std::string text = ServerText(FSession.Input);
    FReason = "Server hat die Verbindung beendet" + (text.empty() ? std::string() : ": " + text);
    throw EReadError(ComPortReadErrorText, error);
}

// Start bit, data bits, parity bit and stop bits of each byte.
TNetworkPortBackend::TClock::duration TNetworkPortBackend::LineTime(int32_t count) const
{
    const int64_t bits = int64_t {count} * (1 + FSession.DataBits + FSession.ParityBits + FSession.StopBits);
    return std::chrono::duration_cast<TClock::duration>(std::chrono::microseconds(bits * 1000000 / FSession.BaudRate));
}

std::unique_ptr<TPortBackend> MakeNetworkBackend()
{
    return std::make_unique<TNetworkPortBackend>();
}
