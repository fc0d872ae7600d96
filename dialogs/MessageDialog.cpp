/*
 * Turns a message kind and a set of button flags into a QMessageBox with German captions, runs it
 * modally and maps the clicked button back to a modal result. The application title is kept in a
 * function-local static, so it is set once and read by every box.
 */
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

struct TButtonEntry {
    TMsgDlgBtn Button;
    const char* Caption;
    QMessageBox::ButtonRole Role;
    int Result;
};

// In the order the buttons are added to the box.
constexpr std::array<TButtonEntry, 4> ButtonEntries{{
    {mbYes, "&Ja", QMessageBox::YesRole, mrYes},
    {mbNo, "&Nein", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Abbrechen", QMessageBox::RejectRole, mrCancel},
}};

QMessageBox::Icon IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QMessageBox::Warning;
    case mtError:
        return QMessageBox::Critical;
    case mtInformation:
        return QMessageBox::Information;
    case mtConfirmation:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the four kinds.
    return QMessageBox::NoIcon;
}

QString& Title()
{
    static QString title;
    return title;
}

QString CaptionOf(const QString& caption)
{
    return caption == QLatin1String("?") ? ApplicationTitle() : caption;
}

// The first of the preferred buttons that the set holds, or 0.
int FirstOf(int buttons, std::initializer_list<TMsgDlgBtn> preferred)
{
    for (TMsgDlgBtn button : preferred)
        if (buttons & button)
            return button;
    return 0;
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    Title() = title;
}

const QString& ApplicationTitle()
{
    return Title();
}

int ShowMessageDialog(const QString& caption, const QString& msg, TMsgDlgType type, int buttons)
{
    QString text = msg;
    // Every "\r" becomes "\n", so a "\r\n" pair yields an empty line between the two parts.
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(IconOf(type), CaptionOf(caption), text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);

    // For Yes, No and Cancel there is no OK, so Yes becomes the default and Cancel answers Escape.
    const int defaultButton = FirstOf(buttons, {mbOK, mbYes});
    const int escapeButton = FirstOf(buttons, {mbCancel, mbNo, mbOK});
    // This is the result returned when no added button was clicked.
    int escapeResult = mrCancel;
    std::array<QPushButton*, ButtonEntries.size()> added{};
    for (std::size_t i = 0; i < ButtonEntries.size(); ++i) {
        const TButtonEntry& entry = ButtonEntries[i];
        if (!(buttons & entry.Button))
            continue;
        added[i] = box.addButton(QString::fromUtf8(entry.Caption), entry.Role);
        if (entry.Button == defaultButton)
            box.setDefaultButton(added[i]);
        if (entry.Button == escapeButton) {
            box.setEscapeButton(added[i]);
            escapeResult = entry.Result;
        }
    }
    box.exec();

    // The clicked button is matched against the added ones to get its entry's result. A box closed
    // without a click falls back to escapeResult.
    for (std::size_t i = 0; i < ButtonEntries.size(); ++i)
        if (added[i] && box.clickedButton() == added[i])
            return ButtonEntries[i].Result;
    return escapeResult;
}
