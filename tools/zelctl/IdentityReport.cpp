/*
 * Renders a controller's identity block three ways: as labelled text lines, as one summary line,
 * and as a JSON object. All three read the state byte at index 0 and the type and second texts
 * through the identity helpers. The text forms quote the controller texts after UTF-8 conversion,
 * while the JSON form carries the converted texts without quotes and adds a stable state name for
 * scripts.
 */
#include "tools/zelctl/IdentityReport.h"

#include "status/ControllerState.h"
#include "support/Cp437.h"

#include <array>
#include <cstdio>

namespace {

std::string Quoted(const std::string& controllerText)
{
    // The code page 437 bytes are turned into UTF-8 first and only then passed through
    // ControlsAsGlyphs, so the glyph step sees UTF-8 text; the quotes are added around the result.
    return "\"" + ControlsAsGlyphs(Cp437ToUtf8(controllerText)) + "\"";
}

std::string StateByteText(uint8_t state)
{
    char text[8];
    // Two upper-case hex digits, so state 5 gives "0x05"; the eight-byte buffer holds the four
    // characters and the terminator.
    std::snprintf(text, sizeof text, "0x%02X", state);
    return text;
}

// The stable name of a controller state 0..6, for scripts.
const char* ControllerStateName(int state)
{
    static const std::array<const char*, 7> names = {"normal",     "program_error",   "run_time_error", "load_error",
                                                     "reset_mode", "replace_battery", "stop_mode"};
    // Any code outside 0..6, such as -1 or 7, gets "internal_error" rather than an out-of-range
    // read.
    return state >= 0 && state < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(state)]
                                                                : "internal_error";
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

TJson IdentityJson(const TIdentityBlock& identity)
{
    // The state code is derived once and reused for the numeric code, its stable name and its
    // message, so all three agree.
    const int state = ControllerStateOf(identity);
    return {{"state_byte", identity[0]},
            {"state_code", state},
            {"state", ControllerStateName(state)},
            {"state_text", ControllerStateText(state)},
            {"type_text", Cp437ToUtf8(IdentityTypeText(identity))},
            {"second_text", Cp437ToUtf8(IdentitySecondText(identity))},
            {"condensed_type_text", Cp437ToUtf8(CondenseTypeText(IdentityTypeText(identity)))}};
}
