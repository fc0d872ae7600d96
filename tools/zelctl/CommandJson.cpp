#include "CommandJson.h"

#include "ControllerConnection.h"
#include "Json.h"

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
    const int status = run();
    connection.UI().Json = nullptr;
    json.Print(std::cout, status);
    return status;
}

std::string RegionsJson(const TRegionFlags& differs)
{
    std::string json = "[";
    for (int region = 0; region < ZELRegionCount; ++region) {
        json += region ? ", " : "";
        json += "{\"region\": " + JsonString(RegionName(region)) + ", \"differs\": " +
                (differs[static_cast<std::size_t>(region)] ? "true" : "false") + "}";
    }
    return json + "]";
}
