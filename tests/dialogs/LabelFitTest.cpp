#include "dialogs/detail/LabelFit.h"
#include "dialogs/ProgramNumberForm.h"
#include "dialogs/RS232ModeForm.h"

#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

bool TextFits(const QLabel& label)
{
    const QRect box = label.contentsRect();
    const int flags = label.wordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    const QRect needed = QFontMetrics(label.font()).boundingRect(QRect(0, 0, box.width(), 10000), flags, label.text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

QLabel* SizedLabel(QWidget& parent, const QString& text, qreal points)
{
    auto* label = new QLabel(text, &parent);
    QFont font = label->font();
    font.setPointSizeF(points);
    label->setFont(font);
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

// Whatever font the desktop gives, no text of the fixed-layout dialogs is cut.
TEST(LabelFitTest, DialogLabelsShowTheirWholeText)
{
    TProgramnumberForm number(nullptr);
    TProgramnumberForm refused(nullptr);
    refused.ShowRefusedEntry(65535);
    TRS232ModeForm port(nullptr);
    for (const QWidget* dialog : {static_cast<QWidget*>(&number), static_cast<QWidget*>(&refused),
                                  static_cast<QWidget*>(&port)})
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            EXPECT_TRUE(TextFits(*label)) << label->objectName().toStdString();
}
