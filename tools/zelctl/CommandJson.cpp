#include "CommandJson.h"

#include "ControllerConnection.h"
#include "Json.h"
#include "StopSignal.h"

#include <iostream>

void TCommandJson::Print(std::ostream& out, int exitStatus) const
{
    out << "{\"command\": " << JsonString(FCommand) << ", \"exitStatus\": " << exitStatus << ", \"messages\": [";
    for (std::size_t i = 0; i < FMessages.size(); ++i)
        out << (i ? ", " : "") << JsonString(FMessages[i]);
    out << ']';
    for (const auto& [name, value] : FMembers)
        out << ", " << JsonString(name) << ": " << value;
    out << "}\n";
    out.flush();
}

int RunWithJson(const TArguments& arguments, TControllerConnection& connection, const std::string& command,
                const std::function<int()>& run)
{
    if (!arguments.Has("--json"))
        return run();
    TCommandJson json(command);
    connection.UI().Json = &json;
    const int status = ExitStatusAfterStop(run());
    connection.UI().Json = nullptr;
    if (const std::string stopped = StopText(); !stopped.empty())
        json.AddMessage(stopped);
    json.Print(std::cout, status);
    return status;
}

