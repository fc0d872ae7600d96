#pragma once

// The message dialog's vocabulary, the same for every window toolkit.

// Message kinds in the toolkit's numbering.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3 };

// Buttons; a set of them is these flags or-ed together.
enum TMsgDlgBtn { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };

// Modal results, the same as the Windows button identifiers (IDOK ...).
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// What a message box shows beside its text: the window toolkit picks the
// icon and sound for each.
enum class TMessageKind {
    Error,
    Warning,
    Information,
    Confirmation, // a question; AskSaveChanges shows it so
};

// The message dialog's kind for a flow's message.
TMsgDlgType DialogType(TMessageKind kind);
