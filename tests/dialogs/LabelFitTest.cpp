/*
 * Checks that FitTextToLabel lowers a label's point size until TextFits holds, and leaves a label
 * whose text already fits at the size it has.
 */
#include "dialogs/detail/LabelFit.h"
#include "tests/common/DialogFit.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

QLabel* SizedLabel(QWidget& parent, const QString& text, qreal points)
{
    auto* label = new QLabel(text, &parent);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
    // Every label gets the same 115 by 13 box, so only the text and the point size decide whether
    // it fits.
    label->setGeometry(0, 0, 115, 13);
    return label;
}

} // namespace

TEST(LabelFitTest, ShrinksATextThatOverflowsItsBox)
{
    QWidget parent;
    QLabel* label = SizedLabel(parent, QStringLiteral("ZEL-Programm-Nummer:"), 14);
    ASSERT_FALSE(TextFits(*label));
    FitTextToLabel(label);
    EXPECT_TRUE(TextFits(*label));
    EXPECT_LT(label->font().pointSizeF(), 14);
}

TEST(LabelFitTest, KeepsTheFontOfATextThatFits)
{
    QWidget parent;
    QLabel* label = SizedLabel(parent, QStringLiteral("OK"), 8);
    FitTextToLabel(label);
    EXPECT_EQ(label->font().pointSizeF(), 8);
}
