#pragma once

#include "Arguments.h"
#include "ImageMap.h"

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

class TControllerConnection;

// The help line of --json on the controller commands.
#define JSON_HELP \
    "  --json         das Ergebnis als ein JSON-Objekt in einer Zeile: Befehl,\n" \
    "                 Exit-Status, Meldungen, bei einem Verbindungsfehler\n" \
    "                 Ergebniscode und Port\n"

// The outcome of a controller command as one JSON object on one line of
// stdout, for scripts: {"command", "exitStatus", "messages" (what the
// command reported, in order), then its other members: "resultCode" and
// "detail" of a failed link, ...}.
// Messages still go to stderr as without --json.
class TCommandJson {
public:
    explicit TCommandJson(std::string command) : FCommand(std::move(command)) {}

    // A member; value is JSON text already.
    void Add(const std::string& name, const std::string& value) { FMembers.emplace_back(name, value); }
    void AddMessage(const std::string& utf8) { FMessages.push_back(utf8); }
    void Print(std::ostream& out, int exitStatus) const;

private:
    std::string FCommand;
    std::vector<std::string> FMessages;
    std::vector<std::pair<std::string, std::string>> FMembers;
};

// Runs a controller command; with --json its console interface reports into
// a TCommandJson, which is printed with the exit status run returns.
int RunWithJson(const TArguments& arguments, TControllerConnection& connection, const std::string& command,
                const std::function<int()>& run);
