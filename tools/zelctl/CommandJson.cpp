/*
 * Collects the result of a command run with --json. The constructor makes the object the active
 * one and replaces stderr's buffer with a copy. The copy forwards every byte and cuts the text
 * into lines, each of which becomes a "messages" entry. Print adds a pending partial line, sets
 * exit_status and writes the object on one line. Destroying FCopy adds the last line and gives
 * stderr its former buffer back.
 */
#include "tools/zelctl/CommandJson.h"

#include <iostream>
#include <streambuf>
#include <string_view>

namespace {

// Set by the constructor and cleared by any destructor; Active returns it.
TCommandJson* ActiveJson = nullptr;

} // namespace

// Passes everything on to stderr's own buffer and adds each whole line, its
// "zelctl: " or "zelctl COMMAND: " left off, to the messages.
class TCommandJson::TMessageCopy : public std::streambuf {
public:
    // rdbuf(this) installs the copy and returns stderr's former buffer, which FStderr keeps for
    // forwarding and for restoring.
    TMessageCopy(TCommandJson& json, const std::string& command)
        : FJson(json), FCommand(command), FStderr(std::cerr.rdbuf(this))
    {
    }
    ~TMessageCopy() override
    {
        EndLine();
        std::cerr.rdbuf(FStderr);
    }
    TMessageCopy(const TMessageCopy&) = delete;
    TMessageCopy& operator=(const TMessageCopy&) = delete;

    void EndLine()
    {
        // The prefixes are tried in order; with command "verify", the line "zelctl verify: Fehler"
        // keeps only "Fehler".
        for (const std::string& prefix : {std::string("zelctl: "), "zelctl " + FCommand + ": "})
            if (FLine.rfind(prefix, 0) == 0)
                FLine.erase(0, prefix.size());
        // A bare newline, or a line that was only a prefix, adds no message.
        if (!FLine.empty())
            FJson.AddMessage(FLine);
        FLine.clear();
    }

protected:
    int_type overflow(int_type ch) override
    {
        // EOF here is a flush request, not a character; not_eof reports success without writing
        // anything.
        if (traits_type::eq_int_type(ch, traits_type::eof()))
            return traits_type::not_eof(ch);
        const char byte = traits_type::to_char_type(ch);
        Take(&byte, 1);
        return ch;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        Take(text, count);
        return count;
    }
    int sync() override { return FStderr->pubsync(); }

private:
    void Take(const char* text, std::streamsize count)
    {
        // Every byte is forwarded before it is split into lines, so the output on stderr is the
        // same as without --json.
        FStderr->sputn(text, count);
        for (const char ch : std::string_view(text, static_cast<std::size_t>(count))) {
            if (ch == '\n')
                EndLine();
            else
                FLine += ch;
        }
    }

    TCommandJson& FJson;
    std::string FCommand;
    std::streambuf* FStderr;
    std::string FLine;
};

TCommandJson::TCommandJson(const std::string& command)
    : FObject({{"command", command}, {"exit_status", 0}, {"messages", TJson::array()}})
{
    // The copy is made after FObject is filled, because it adds to FObject as soon as stderr is
    // written.
    FCopy = std::make_unique<TMessageCopy>(*this, command);
    ActiveJson = this;
}

TCommandJson::~TCommandJson()
{
    ActiveJson = nullptr;
}

void TCommandJson::AddMessage(const std::string& utf8)
{
    FObject["messages"].push_back(utf8);
}

void TCommandJson::Print(std::ostream& out, int exitStatus)
{
    // A last line with no newline is added before the object is written.
    FCopy->EndLine();
    FObject["exit_status"] = exitStatus;
    out << JsonLine(FObject) << '\n';
    out.flush();
}

TCommandJson* TCommandJson::Active()
{
    return ActiveJson;
}
