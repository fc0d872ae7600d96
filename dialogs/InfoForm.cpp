#include "dialogs/InfoForm.h"

#include "commands/InfoTexts.h"
#include "dialogs/detail/DialogControls.h"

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

// Where each block of the box stands, top to bottom.
const QRect BlockGeometry[] = {{10, 10, 392, 26}, {10, 36, 384, 39}, {10, 75, 400, 65}, {10, 140, 392, 39}};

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

QString Lines(const std::vector<std::string>& lines)
{
    QStringList joined;
    for (const std::string& line : lines)
        joined << QString::fromStdString(line);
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

void PutOnRed(QLabel* label)
{
    label->setAutoFillBackground(true);
    QPalette red = label->palette();
    red.setColor(QPalette::Window, Qt::red);
    label->setPalette(red);
}

} // namespace

TInfoForm::TInfoForm(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("INFO"));
    setFixedSize(ClientWidth, ClientHeight);

    const TInfoTexts texts = InfoTexts();
    for (std::size_t i = 0; i < texts.Blocks.size() && i < std::size(BlockGeometry); ++i) {
        QLabel* label = AddLabel(this, BlockGeometry[i], Lines(texts.Blocks[i].Lines));
        if (texts.Blocks[i].OnRed)
            PutOnRed(label);
    }

    // Read-only but selectable, so that a long path can be scrolled and copied.
    auto* folder = new QLineEdit(QString::fromStdString(texts.SettingsFolder), this);
    folder->setObjectName(QStringLiteral("SettingsFolder"));
    folder->setReadOnly(true);
    folder->setFocusPolicy(Qt::ClickFocus);
    folder->setToolTip(QString::fromStdString(texts.SettingsFolderHint));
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
