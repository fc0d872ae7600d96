/*
 * Shrinks a label's font in half-point steps until its text fits the label's contents rectangle,
 * and never goes below 6 points.
 */
#include "dialogs/detail/LabelFit.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

bool Fits(const QLabel* label, const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect box = label->contentsRect();
    const int flags = label->wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The 10000-pixel height leaves room to measure how tall the wrapped text would grow.
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 10000), flags, label->text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

void FitTextToLabel(QLabel* label)
{
    constexpr qreal SmallestPoints = 6.0;
    QFont font = label->font();
    while (!Fits(label, font) && font.pointSizeF() - 0.5 >= SmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
}
