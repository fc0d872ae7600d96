#pragma once

#include "tools/zelctl/Json.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Where the schemas of --json lie once installed.
#define ZEL_JSON_SCHEMA_FOLDER "/usr/share/zel10prog/schema"

// The help line of --json, on every command that takes it.
#define JSON_HELP \
    "  --json         das Ergebnis als ein JSON-Objekt in einer Zeile, auch bei\n" \
    "                 einem Fehler: Befehl, Exit-Status, Meldungen und die Daten\n" \
    "                 des Befehls; das Schema jedes Befehls liegt in\n" \
    "                 " ZEL_JSON_SCHEMA_FOLDER "/BEFEHL.schema.json\n"

// The outcome of a command run with --json as one JSON object on one line of
// stdout, for scripts: {"command", "exit_status", "messages" (each line the
// command wrote to stderr and each success message, in order), then the
// command's own members}. While it lives, it is the active one, and stderr
// is copied into its messages; messages still go to stderr as without --json.
// main makes one for every command that takes --json, whatever the command
// then does, so that every way out prints the object.
class TCommandJson {
public:
    explicit TCommandJson(const std::string& command);
    ~TCommandJson();
    TCommandJson(const TCommandJson&) = delete;
    TCommandJson& operator=(const TCommandJson&) = delete;

    // The command's member name (snake_case), set or replaced.
    TJson& operator[](const std::string& name) { return FObject[name]; }
    // Each of the object's members, set or replaced.
    void Add(const TJson& members) { FObject.update(members); }
    void AddMessage(const std::string& utf8);
    // The object with the exit status, on one line.
    void Print(std::ostream& out, int exitStatus);

    // The object of the command being run with --json; nullptr without.
    static TCommandJson* Active();

private:
    class TMessageCopy;

    TJson FObject;
    std::unique_ptr<TMessageCopy> FCopy;
};
