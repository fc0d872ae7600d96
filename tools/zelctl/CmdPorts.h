#pragma once

#include "tools/zelctl/CommandJson.h"

#include <string>
#include <vector>

// "zelctl ports": CmdPorts.cpp lists and probes the ports on every platform;
// the platform's file defines PortsCommand with its help, and what the other
// arguments do there (on POSIX, "link" and "unlink" of the ports/COMn links).

// The command's handler.
int RunPorts(const std::vector<std::string>& args);
// The arguments that neither list nor probe (at least one); raises EUsage
// for those the platform has no use for. force is --force.
int RunPortEntries(const std::vector<std::string>& positional, bool json, bool force);
// The first line of the list: the settings folder and what lies in it.
extern const char* const SettingsFolderHeading;

// The help of --probe and --json, the same on every platform.
#define ZEL_PORTS_OPTIONS_HELP                                                                                    \
    "  --probe [GERÄT...]  auf COM1..COM9, den gefundenen Geräten, zu denen keine\n"                                \
    "                 COMn führt, und den genannten GERÄTEN die Kennung abfragen:\n"                                 \
    "                 gesendet wird nur die Kennungsanfrage; eine belegte\n"                                         \
    "                 Schnittstelle bleibt unberührt; ein Netzwerk-Port wird nur\n"                                  \
    "                 abgefragt, wenn er als GERÄT genannt ist\n"                                                    \
    JSON_HELP
