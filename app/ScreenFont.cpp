#include "app/ScreenFont.h"

#include "support/Cp437.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QtMath>

#include <algorithm>

namespace {

// "Terminal" is a Windows OEM font; DejaVu Sans Mono has every code page 437
// glyph. A face that is not installed gives way to the system's fixed font.
QFont FontFor(const std::string& faceName, int32_t points)
{
    const QString wanted = faceName == "Terminal" ? QStringLiteral("DejaVu Sans Mono")
                                                  : QString::fromStdString(faceName);
    QFont font = QFontDatabase::hasFamily(wanted) ? QFont(wanted)
                                                  : QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(std::max(1, qRound(points * 96.0 / 72.0)));
    return font;
}

QString TextOf(uint8_t code)
{
    return QString(QChar(static_cast<char16_t>(Cp437ToUnicode(code))));
}

} // namespace

TScreenFont::TScreenFont(const std::string& faceName, int32_t points)
    : FFaceName(faceName)
    , FPoints(points)
    , FFont(FontFor(faceName, points))
{
    // Whole pixels that hold the glyph's fractional advance and line height,
    // so that no glyph reaches into its neighbour.
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QFontMetricsF metrics(FFont, &probe);
    FCell = QSize(qCeil(metrics.horizontalAdvance(QLatin1Char('W'))), qCeil(metrics.height()));
}

// Each code is measured and laid out when it is first drawn, so that start-up
// pays only for the codes on the screen.
const TScreenFont::TCode& TScreenFont::Code(uint8_t code) const
{
    TCode& entry = FCodes[code];
    if (entry.Prepared)
        return entry;
    const QImage probe(1, 1, QImage::Format_RGB32);
    const QString text = TextOf(code);
    entry.Blank = text.at(0).isNull() || text.at(0).isSpace();
    entry.Offset = (FCell.width() - qCeil(QFontMetricsF(FFont, &probe).horizontalAdvance(text))) / 2;
    entry.Glyph.setText(text);
    entry.Glyph.setTextFormat(Qt::PlainText);
    entry.Glyph.setPerformanceHint(QStaticText::AggressiveCaching);
    entry.Prepared = true;
    return entry;
}

bool TScreenFont::Matches(const std::string& faceName, int32_t points) const
{
    return faceName == FFaceName && points == FPoints;
}
