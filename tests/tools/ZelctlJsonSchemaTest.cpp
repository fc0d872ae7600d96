// Every command that takes --json, run as a program in success and failure:
// stdout is one line with one object, valid against the command's schema in
// tools/zelctl/schema (checked by check_zelctl_json.py with jsonschema), with
// the command and the process's exit status; its messages hold what went to
// stderr.
#include "tests/common/RowName.h"
#include "tests/tools/ZelctlLinkFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using TJson = nlohmann::json;

// What a row's controller or installation is like before zelctl runs.
enum class TSetup {
    None,
    Silent,     // the controller does not answer
    Refused,    // the controller's program number is not the file's
    StopState,  // the controller reports STOP-Mode
    Com1ToSim,  // ports/COM1 leads to the controller
    TooLong,    // a settings line too long for its field
    Unsound,    // a settings file with a line too many
};

// One run of a command with --json: its arguments, whether the controller's device is passed, the
// setup done first, the expected exit status and the members to check.
struct TJsonRow {
    std::string Name;
    std::vector<std::string> Args; // FILE, OTHER, NEW, MISSING, DEVICE stand for paths
    bool Linked;                   // --device of the controller added
    TSetup Setup;
    int ExitStatus;
    // Members by JSON pointer with their expected JSON ("DEVICE" as above).
    std::vector<std::pair<std::string, std::string>> Members;
};

class ZelctlJsonSchema : public ZelctlLink, public testing::WithParamInterface<TJsonRow> {
protected:
    // Replaces each placeholder word with its path. The search resumes after the inserted path, so
    // a path that happens to contain that word is not replaced again. "MISSING\xE4" becomes the
    // path of fehlt.ZEL followed by that last byte.
    std::string Expanded(std::string text) const
    {
        const std::pair<std::string, std::string> names[] = {{"FILE", ProgramFile()},
                                                             {"OTHER", Folder.Path("Other.ZEL")},
                                                             {"NEW", Folder.Path("Neu.ZEL")},
                                                             {"MISSING", Folder.Path("fehlt.ZEL")},
                                                             {"DEVICE", Sim.SlavePath()}};
        for (const auto& [name, path] : names)
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + path.size()))
                text.replace(at, name.size(), path);
        return text;
    }
    void Prepare(TSetup setup)
    {
        // Every setup writes Other.ZEL: the program file with the type text "ZEL-64/N", so diff
        // and verify against OTHER differ at the type text, which the rows find at regions/14.
        TZELFile other;
        other.LoadFromFile(ProgramFile());
        other.SetTypeText("ZEL-64/N");
        other.SaveToFile(Folder.Path("Other.ZEL"));
        if (setup == TSetup::Silent)
            Sim.SetFault(TSimFault::Silence);
        if (setup == TSetup::Refused)
            Sim.SetProgramNumber(4660);
        if (setup == TSetup::StopState)
            Sim.SetStateByte(0x40);
        if (setup == TSetup::Com1ToSim)
            LinkPort(1, Sim.SlavePath());
        if (setup == TSetup::TooLong)
            SettingsLine(Settings, 1) = std::string(100, 'T');
        if (setup == TSetup::TooLong || setup == TSetup::Unsound)
            WriteFileBytes(Folder.Path("ZEL9PROG.INI"),
                           SettingsText(Settings) + (setup == TSetup::Unsound ? "noch eine\r\n" : ""));
    }
};

// The schema check's findings, "" when there are none.
std::string SchemaFaults(const std::string& folder, const std::string& command, int exitStatus,
                         const std::string& output, bool polls)
{
    // The output goes through a file, so the Python check reads the exact bytes zelctl printed,
    // along with the schema folder, the command and the exit status; --polls is for watch output
    // with a record per line.
    WriteFileBytes(folder + "/out.json", output);
    std::vector<std::string> args = {ZEL_JSON_CHECK, ZEL_SCHEMA_DIR, command, std::to_string(exitStatus),
                                     folder + "/out.json"};
    if (polls)
        args.push_back("--polls");
    const TProgramRun check = RunProgram(ZEL_PYTHON3, args, folder);
    // Any nonzero exit of the check is reported as its status with its stdout and stderr.
    return check.ExitStatus == 0 ? "" : "schema check " + std::to_string(check.ExitStatus) + ":\n" + check.Out + check.Err;
}

// stderr's lines as the messages hold them: without "zelctl: " and the like,
// bytes that are no UTF-8 as U+FFFD.
std::vector<std::string> StderrLines(const std::string& err, const std::string& command)
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);) {
        // Each prefix is removed at most once, the plain one first.
        for (const std::string& prefix : {std::string("zelctl: "), "zelctl " + command + ": "})
            if (line.rfind(prefix, 0) == 0)
                line.erase(0, prefix.size());
        if (!line.empty())
            lines.push_back(TJson::parse(TJson(line).dump(-1, ' ', false, TJson::error_handler_t::replace)));
    }
    return lines;
}

TEST_P(ZelctlJsonSchema, PrintsOneObjectValidAgainstTheCommandsSchema)
{
    const TJsonRow& row = GetParam();
    Prepare(row.Setup);
    std::vector<std::string> args;
    for (const std::string& arg : row.Args)
        args.push_back(Expanded(arg));
    args.push_back("--json");
    // The unexpanded first argument names the command, and with it the schema to check against.
    const std::string& command = row.Args.front();

    const TProgramRun run = row.Linked ? Run(args) : RunPlain(args);

    EXPECT_EQ(run.ExitStatus, row.ExitStatus) << run.Out << run.Err;
    EXPECT_EQ(SchemaFaults(Folder.Path(), command, run.ExitStatus, run.Out, false), "") << run.Out;
    // Parsing without exceptions gives a discarded value for output that is not JSON, which fails
    // is_object rather than throwing.
    const TJson json = TJson::parse(run.Out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << run.Out;
    for (const auto& [pointer, expected] : row.Members)
        EXPECT_EQ(json.value(TJson::json_pointer(pointer), TJson()), TJson::parse(Expanded(expected))) << pointer;
    std::vector<std::string> messages = json.value("messages", std::vector<std::string>());
    for (const std::string& line : StderrLines(run.Err, command)) {
        const auto at = std::find(messages.begin(), messages.end(), line);
        EXPECT_TRUE(at != messages.end()) << "stderr's line missing from the messages: " << line << '\n' << run.Out;
        // Each stderr line must be found among the messages after the previous line's match.
        // Erasing up to and including the match keeps the order and makes repeated lines each need
        // their own message.
        messages.erase(messages.begin(), at == messages.end() ? at : at + 1);
    }
}

// Rows pair each command with a success and its failures. Bad arguments give 64, missing input
// files mostly 66, a silent controller 5, a refusal 7, a file that can't be made 73 and bad
// settings 78. Diff gives 1 when files differ and 2 when one is missing.
const std::vector<TJsonRow> JsonRows = {
    {"Show", {"show", "FILE"}, false, TSetup::None, 0, {{"/program_number", "0"}, {"/modem_lines/2", "\"+++ATH0\""}}},
    {"ShowMissingFile", {"show", "MISSING"}, false, TSetup::None, 66, {}},
    // The name in the message is no UTF-8: the object stays valid UTF-8.
    {"ShowMissingFileNamedInLatin1", {"show", "MISSING\xE4"}, false, TSetup::None, 66, {}},
    {"ShowWithoutFile", {"show"}, false, TSetup::None, 64, {{"/messages/0", "\"Zu wenige Argumente.\""}}},
    {"DiffEqual", {"diff", "FILE", "FILE"}, false, TSetup::None, 0,
     {{"/result", "\"equal\""}, {"/result_text", "\"identisch\""}}},
    {"DiffDiffers", {"diff", "FILE", "OTHER"}, false, TSetup::None, 1,
     {{"/result", "\"differs\""}, {"/regions/14/items/0/file", "\"ZEL-64/N\""}}},
    {"DiffMissingFile", {"diff", "FILE", "MISSING"}, false, TSetup::None, 2, {}},
    {"Ports", {"ports"}, false, TSetup::Com1ToSim, 0,
     {{"/ports/0/target", "\"DEVICE\""}, {"/ports/0/state", "\"available\""}, {"/ports/0/probed", "false"}}},
    {"PortsProbe", {"ports", "--probe"}, false, TSetup::Com1ToSim, 0,
     {{"/ports/0/probed", "true"}, {"/ports/0/controller/state", "\"normal\""}, {"/ports/1/probed", "false"}}},
    {"PortsProbeFindsNothing", {"ports", "--probe"}, false, TSetup::None, 5, {{"/ports/0/probed", "false"}}},
    {"PortsLinkWithJson", {"ports", "link", "1", "DEVICE"}, false, TSetup::None, 64, {}},
    {"Info", {"info"}, true, TSetup::None, 0, {{"/identity/state", "\"normal\""}}},
    {"InfoStopState", {"info"}, true, TSetup::StopState, 9,
     {{"/identity/state", "\"stop_mode\""}, {"/identity/state_text", "\"ZEL: STOP-Mode!\""}}},
    {"InfoSilent", {"info"}, true, TSetup::Silent, 5,
     {{"/result_code", "5"}, {"/link_result", "\"not_ready\""}, {"/detail", "\"DEVICE\""}}},
    {"InfoMissingDevice", {"info", "--device", "MISSING"}, false, TSetup::None, 1,
     {{"/link_result", "\"open_failed\""}}},
    {"InfoUnsoundSettings", {"info"}, false, TSetup::Unsound, 78, {}},
    {"DumpVerify", {"dump", "FILE", "--verify"}, true, TSetup::None, 0, {{"/result", "\"equal\""}}},
    {"DumpMissingFile", {"dump", "MISSING"}, true, TSetup::None, 66, {}},
    {"DumpSilent", {"dump", "FILE"}, true, TSetup::Silent, 5, {{"/link_result", "\"not_ready\""}}},
    {"Load", {"load", "NEW"}, true, TSetup::None, 0, {}},
    {"LoadExistingFile", {"load", "FILE"}, true, TSetup::None, 73, {}},
    {"LoadRefused", {"load", "NEW"}, true, TSetup::Refused, 7, {{"/link_result", "\"refused\""}}},
    {"LoadBadNumber", {"load", "NEW", "--number", "x"}, true, TSetup::None, 64, {}},
    {"Verify", {"verify", "FILE"}, true, TSetup::None, 0, {{"/result", "\"equal\""}}},
    {"VerifyDiffers", {"verify", "OTHER"}, true, TSetup::None, 10,
     {{"/result", "\"differs\""}, {"/result_text", "\"verschieden\""}, {"/regions/14/items/0/name", "\"Typtext\""}}},
    {"VerifySilent", {"verify", "FILE"}, true, TSetup::Silent, 5, {{"/result_code", "5"}}},
    {"VerifyMissingFile", {"verify", "MISSING"}, true, TSetup::None, 66, {}},
    {"Init", {"init"}, true, TSetup::None, 0, {}},
    {"InitSilent", {"init"}, true, TSetup::Silent, 5, {{"/detail", "\"DEVICE\""}}},
    {"InitSettingsLineTooLong", {"init"}, true, TSetup::TooLong, 78, {}},
    {"Backup", {"backup"}, true, TSetup::None, 0, {{"/port", "null"}, {"/device", "\"DEVICE\""}}},
    {"BackupRefused", {"backup"}, true, TSetup::Refused, 7, {{"/file", "null"}, {"/link_result", "\"refused\""}}},
    {"BackupFolderMissing", {"backup", "--dir", "MISSING"}, true, TSetup::None, 73, {}},
    {"BackupProbe", {"backup", "--probe"}, false, TSetup::Com1ToSim, 0,
     {{"/backups/0/port", "\"COM1\""}, {"/backups/0/exit_status", "0"}}},
    {"Status", {"status", "--kinds", "C,I"}, true, TSetup::None, 0,
     {{"/kinds/0/kind", "\"COUNTER\""}, {"/kinds/0/rows/0/unit", "\"number\""}}},
    {"StatusStopState", {"status"}, true, TSetup::StopState, 9, {{"/identity/state", "\"stop_mode\""}}},
    {"StatusSilent", {"status"}, true, TSetup::Silent, 5, {{"/link_result", "\"not_ready\""}}},
    {"StatusMissingFile", {"status", "--file", "MISSING"}, true, TSetup::None, 66, {}},
    {"StatusBadInterval", {"status", "--interval", "-1"}, true, TSetup::None, 64, {}},
};

INSTANTIATE_TEST_SUITE_P(Commands, ZelctlJsonSchema, testing::ValuesIn(JsonRows), RowName());

struct TFaultRow {
    std::string Name;
    std::string Patch; // a JSON Patch that spoils info's valid object
};

class ZelctlJsonSchemaFault : public ZelctlLink, public testing::WithParamInterface<TFaultRow> {};

// The schemas are strict: an object a little off what zelctl prints is refused.
TEST_P(ZelctlJsonSchemaFault, RefusesASpoiledObject)
{
    const TProgramRun run = Run({"info", "--json"});
    ASSERT_EQ(SchemaFaults(Folder.Path(), "info", run.ExitStatus, run.Out, false), "") << run.Out;

    // Each row's JSON Patch is applied to the object from a valid info run, which was first
    // confirmed to pass.
    const TJson spoiled = TJson::parse(run.Out).patch(TJson::parse(GetParam().Patch));

    // dump() yields one line, and the newline is appended so the file looks like zelctl's own
    // output.
    EXPECT_NE(SchemaFaults(Folder.Path(), "info", run.ExitStatus, spoiled.dump() + "\n", false), "") << spoiled;
}

// The spoils are a camelCase key, exit_status dropped or given as text, an unknown state, an extra
// identity member, no identity, result_code added to a successful object, and a command name that
// does not match.
INSTANTIATE_TEST_SUITE_P(
    Faults, ZelctlJsonSchemaFault,
    testing::Values(TFaultRow {"CamelCaseKey", R"([{"op": "add", "path": "/exitStatus", "value": 0}])"},
                    TFaultRow {"NoExitStatus", R"([{"op": "remove", "path": "/exit_status"}])"},
                    TFaultRow {"ExitStatusAsText", R"([{"op": "replace", "path": "/exit_status", "value": "0"}])"},
                    TFaultRow {"UnknownState", R"([{"op": "replace", "path": "/identity/state", "value": "stopped"}])"},
                    TFaultRow {"ExtraIdentityMember",
                               R"([{"op": "add", "path": "/identity/stateText", "value": "x"}])"},
                    TFaultRow {"NoIdentity", R"([{"op": "remove", "path": "/identity"}])"},
                    TFaultRow {"ResultCodeAlone", R"([{"op": "add", "path": "/result_code", "value": 5}])"},
                    TFaultRow {"AnotherCommand", R"([{"op": "replace", "path": "/command", "value": "load"}])"}),
    RowName());

// Watching: a record per poll before the outcome, each line valid; a gap
// after the controller fell silent, and the outcome with the link's result
// after --max-failures.
TEST_F(ZelctlLink, StatusWatchAsJsonGivesRecordsThenTheOutcome)
{
    Sim.SetFault(TSimFault::Silence);

    // --kinds K keeps each record to one kind; exit status 5 is the not_ready status the silent
    // rows also give.
    const TProgramRun run = Run({"status", "--watch", "--json", "--max-failures", "2", "--kinds", "K"});

    EXPECT_EQ(run.ExitStatus, 5) << run.Err;
    EXPECT_EQ(SchemaFaults(Folder.Path(), "status", run.ExitStatus, run.Out, true), "") << run.Out;
    EXPECT_EQ(Occurrences(run.Out, "\"record\":\"gap\""), 1) << run.Out;
}

TEST_F(ZelctlLink, StatusWatchAsJsonGivesARecordPerPoll)
{
    // timeout sends SIGINT after 3 seconds, and --preserve-status passes on zelctl's own status.
    // So 0 means zelctl ended normally on the interrupt, and it should have polled at least twice
    // by then.
    const TProgramRun run =
        RunProgram("/usr/bin/timeout",
                   {"--preserve-status", "-s", "INT", "3", Folder.Path("zelctl"), "status", "--watch", "--json",
                    "--kinds", "I", "--device", Sim.SlavePath(), "--timeout", "1000"},
                   Folder.Path());

    EXPECT_EQ(run.ExitStatus, 0) << run.Err;
    EXPECT_EQ(SchemaFaults(Folder.Path(), "status", run.ExitStatus, run.Out, true), "") << run.Out;
    EXPECT_GE(Occurrences(run.Out, "\"record\":\"poll\""), 2) << run.Out;
}

} // namespace
