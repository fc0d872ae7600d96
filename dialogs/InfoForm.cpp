#include "dialogs/InfoForm.h"

#include "dialogs/detail/DialogControls.h"
#include "support/Paths.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int ClientWidth = 420;
// The fixed box, and below it the line that names the settings folder.
constexpr int ClientHeight = 253;
// The character cell height of the labels' font; the labels are sized for
// lines of exactly this height.
constexpr int CellHeight = 13;

const char* const Dashes = "------------------------------------------------";

// A fixed-pitch font whose line spacing fits the 13-pixel cell.
QFont LabelFont()
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    if (!QFontInfo(font).fixedPitch())
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    int pixelSize = CellHeight;
    font.setPixelSize(pixelSize);
    while (pixelSize > 6 && QFontMetrics(font).lineSpacing() > CellHeight)
        font.setPixelSize(--pixelSize);
    return font;
}

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList joined;
    for (const char* line : lines)
        joined << QString::fromUtf8(line);
    return joined.join(QLatin1Char('\n'));
}

// The labels keep their lines as they are, in the fixed-pitch font, from the top left.
QLabel* AddLabel(QWidget* parent, const QRect& geometry, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setFont(LabelFont());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(geometry);
    return label;
}

} // namespace

TInfoForm::TInfoForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("INFO"));
    setFixedSize(ClientWidth, ClientHeight);

    AddLabel(this, {10, 10, 392, 26},
             Lines({"  KESTRAND-Elektronik, Musterweg 7, 99999 Beispielstadt", Dashes}));
    AddLabel(this, {10, 36, 384, 39}, Lines({"       Programmier-Software ZEL10PROG  [952]",
                                       "  für die speicherprogrammierbaren Steuerungen",
                                       "   ZEL-16/N, ZEL-32/N und ZEL-64/N (Version 9.52)"}));
    QLabel* notice = AddLabel(this, {10, 75, 400, 65},
                              Lines({Dashes, "   Diese Software darf nur mit Steuerungen von",
                                     "    KESTRAND-Elektronik eingesetzt werden.",
                                     "   Weitergabe nur mit schriftlicher Erlaubnis.", Dashes}));
    notice->setAutoFillBackground(true);
    QPalette red = notice->palette();
    red.setColor(QPalette::Window, Qt::red);
    notice->setPalette(red);
    AddLabel(this, {10, 140, 392, 39},
             Lines({"              Stand: 1. Januar 2006", Dashes,
                    "   Tel: 09999 / 123 456    Fax: 09999 / 123 457"}));

    // Read-only but selectable, so that a long path can be scrolled and copied.
    auto* folder = new QLineEdit(QString::fromStdString(InstallationFolder()), this);
    folder->setObjectName(QStringLiteral("SettingsFolder"));
    folder->setReadOnly(true);
    folder->setFocusPolicy(Qt::ClickFocus);
    folder->setToolTip(QString::fromUtf8("Einstellungsordner (ZEL9PROG.INI, ports/)"));
    folder->setGeometry(10, 186, 400, 22);

    QPushButton* okButton = AddButton(this, {173, 218, 75, 25}, QStringLiteral("OK"), QStringLiteral("OKButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &TInfoForm::OKButtonClick);

    CentreOnPrimaryScreen(this);
}

void TInfoForm::OKButtonClick()
{
    accept();
}
