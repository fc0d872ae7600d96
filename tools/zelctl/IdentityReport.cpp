#include "IdentityReport.h"

#include "ControllerState.h"
#include "Cp437.h"
#include "Json.h"

#include <cstdio>

namespace {

std::string Quoted(const std::string& controllerText)
{
    return "\"" + ControlsAsGlyphs(Cp437ToUtf8(controllerText)) + "\"";
}

std::string StateByteText(uint8_t state)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", state);
    return text;
}

} // namespace

void PrintIdentity(std::ostream& out, const TIdentityBlock& identity)
{
    out << "Zustand:         " << StateByteText(identity[0]) << ' '
        << ControllerStateText(ControllerStateOf(identity)) << '\n'
        << "Typ:             " << Quoted(IdentityTypeText(identity)) << '\n'
        << "Zweiter Text:    " << Quoted(IdentitySecondText(identity)) << '\n'
        << "Typ verdichtet:  " << Quoted(CondenseTypeText(IdentityTypeText(identity))) << '\n';
}

std::string IdentityLine(const TIdentityBlock& identity)
{
    return Quoted(IdentityTypeText(identity)) + " " + StateByteText(identity[0]) + " " +
           ControllerStateText(ControllerStateOf(identity));
}

std::string IdentityJsonMembers(const TIdentityBlock& identity)
{
    const int state = ControllerStateOf(identity);
    return "\"stateByte\": " + std::to_string(identity[0]) + ", \"state\": " + std::to_string(state) +
           ", \"stateText\": " + JsonString(ControllerStateText(state)) +
           ", \"typeText\": " + JsonString(Cp437ToUtf8(IdentityTypeText(identity))) +
           ", \"secondText\": " + JsonString(Cp437ToUtf8(IdentitySecondText(identity))) +
           ", \"condensedTypeText\": " + JsonString(Cp437ToUtf8(CondenseTypeText(IdentityTypeText(identity))));
}
