#include "ImageMap.h"
#include "ModalAnswer.h"
#include "RowName.h"
#include "VerifyResultsForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

QTreeWidget* ResultsList(QWidget& form)
{
    return form.findChild<QTreeWidget*>(QStringLiteral("ResultsListView"));
}

TEST(VerifyResultsForm, ShowsTheRegionsWithTheirResults)
{
    TVerifyResultsForm form;
    form.SetRegionResult(0, true);
    form.SetRegionResult(15, true);
    form.SetRegionResult(15, false);
    QStringList results;
    AnswerModal([&](QWidget* window) {
        QTreeWidget* list = ResultsList(*window);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            results << list->topLevelItem(row)->text(1);
        PressKey(Qt::Key_Return)(window);
    });

    form.exec();

    QStringList expected(16, QStringLiteral("identisch"));
    expected[0] = QStringLiteral("verschieden");
    EXPECT_EQ(results, expected);
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

TEST(VerifyResultsForm, HasTheCaptionTextsAndColumns)
{
    TVerifyResultsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VERIFY"));
    EXPECT_EQ(form.size(), QSize(244, 322));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("InformationLabel"))->text(),
              QStringLiteral("Dieser Vergleich war negativ!"));
    QTreeWidget* list = ResultsList(form);
    EXPECT_EQ(list->size(), QSize(224, 247));
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Bereich"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Ergebnis"));
    EXPECT_EQ(list->columnWidth(0), 140);
    EXPECT_EQ(list->columnWidth(1), 80);
    ASSERT_EQ(list->topLevelItemCount(), 16);
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(list->topLevelItem(row)->text(0), QString::fromStdString(RegionName(row)));
}

TEST(VerifyResultsForm, EscapeClosesItLikeOK)
{
    TVerifyResultsForm form;
    AnswerModal(PressKey(Qt::Key_Escape));
    form.exec();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

class VerifyResultsFormIndex : public testing::TestWithParam<int> {};

TEST_P(VerifyResultsFormIndex, OutsideTheRegionsRaises)
{
    TVerifyResultsForm form;
    try {
        form.SetRegionResult(GetParam(), true);
        FAIL() << "no exception";
    } catch (const EVerifyResultsFormInvalidIndex& error) {
        EXPECT_STREQ(error.what(), "Es wurde ein ungültiger Index angegeben.");
    }
}

INSTANTIATE_TEST_SUITE_P(Indexes, VerifyResultsFormIndex, testing::Values(-1, 16, 1000));

} // namespace
