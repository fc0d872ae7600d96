/*
 * Maps a flow's message kind onto the dialog toolkit's numbering.
 */
#include "commands/MessageKinds.h"

TMsgDlgType DialogType(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Error:
        return mtError;
    case TMessageKind::Warning:
        return mtWarning;
    case TMessageKind::Information:
        return mtInformation;
    case TMessageKind::Confirmation:
        return mtConfirmation;
    }
    // A value outside the four kinds is shown as an error.
    return mtError;
}
