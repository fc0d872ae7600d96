/*
 * Tests the verify results dialog: the result of each of its sixteen regions, the coloured marks
 * as they are painted, its captions and fixed geometry, how it grows for a list of items, and how
 * it rejects indexes outside the regions. Modal tests register an AnswerModal callback that reads
 * the open dialog and presses a key to close it, then call exec. TakeUnusedAnswers then confirms
 * that every answer was used. MarksInView and Shows read rendered pixels rather than model data,
 * so a mark counts only if its colour is actually painted inside a row that is wholly in view.
 */
#include "ImageMap.h"
#include "ModalAnswer.h"
#include "RowName.h"
#include "VerifyResultsForm.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Finds the list by its object name, so renaming the widget breaks every test here.
QTreeWidget* ResultsList(QWidget& form)
{
    return form.findChild<QTreeWidget*>(QStringLiteral("ResultsListView"));
}

TEST(VerifyResultsForm, ShowsTheRegionsWithTheirResults)
{
    TVerifyResultsForm form;
    // true marks a region as different, which the list shows as "verschieden".
    form.SetRegionResult(0, true);
    form.SetRegionResult(15, true);
    // Setting region 15 to false after true leaves it identical, so the later call wins and only
    // region 0 stays different.
    form.SetRegionResult(15, false);
    QStringList results;
    AnswerModal([&](QWidget* window) {
        QTreeWidget* list = ResultsList(*window);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            results << list->topLevelItem(row)->text(1);
        PressKey(Qt::Key_Return)(window);
    });

    form.exec();

    // Regions never set read as identical: sixteen rows, all "identisch" except row 0.
    QStringList expected(16, QStringLiteral("identisch"));
    expected[0] = QStringLiteral("verschieden");
    EXPECT_EQ(results, expected);
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

// Scans every pixel of the area, edges included, and stops at the first exact colour match; an
// empty area gives false.
bool Shows(const QImage& image, const QRect& area, QColor colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// Each row that is wholly in view as the user sees it: "x" where it shows the
// mark of a difference, "=" where it shows the mark of an identical region,
// "?" where neither or both.
QString MarksInView(QTreeWidget& list)
{
    // Grabbing the viewport renders the rows as they are drawn on screen, marks included.
    const QImage shot = list.viewport()->grab().toImage();
    QString marks;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QRect area = list.visualItemRect(list.topLevelItem(row));
        // Stops at the first row that is empty or not wholly inside the grab. A list too short for
        // all rows therefore gives a shorter string, and the sixteen-character expectation fails.
        if (area.isEmpty() || !shot.rect().contains(area))
            break;
        const bool different = Shows(shot, area, TVerifyResultsForm::DifferentMark);
        const bool identical = Shows(shot, area, TVerifyResultsForm::IdenticalMark);
        // A row showing both colours or neither gives '?', so only a row with exactly one kind of
        // mark gives 'x' or '='.
        marks += different == identical ? QLatin1Char('?') : different ? QLatin1Char('x') : QLatin1Char('=');
    }
    return marks;
}

TEST(VerifyResultsForm, EveryRegionIsInViewAndDifferingOnesStandOutByTheColourOfTheirMark)
{
    TVerifyResultsForm form;
    form.SetRegionResult(2, true);
    form.SetRegionResult(9, true);
    form.SetRegionResult(15, true);
    QString marks;
    AnswerModal([&](QWidget* window) {
        marks = MarksInView(*ResultsList(*window));
        PressKey(Qt::Key_Return)(window);
    });

    form.exec();

    // Regions 2, 9 and 15 are set different, so positions 2, 9 and 15 must be 'x' and all sixteen
    // rows must be in view.
    EXPECT_EQ(marks.toStdString(), "==x======x=====x");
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
    // The two columns take 140 + 80 = 220 pixels of the 224-pixel list.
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

struct TShownLayout {
    QSize Dialog;
    QRect Regions;
    QRect Items;
    bool ItemsVisible = false;
    QRect OK;
};

// Reads the geometry inside the modal callback, while exec is showing the dialog, then closes it
// with Return and lets exec return.
TShownLayout ShownLayout(TVerifyResultsForm& form)
{
    TShownLayout shown;
    AnswerModal([&](QWidget* window) {
        shown.Dialog = window->size();
        shown.Regions = ResultsList(*window)->geometry();
        auto* items = window->findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
        shown.Items = items->geometry();
        shown.ItemsVisible = items->isVisible();
        shown.OK = window->findChild<QWidget*>(QStringLiteral("OKButton"))->geometry();
        PressKey(Qt::Key_Return)(window);
    });
    form.exec();
    return shown;
}

TEST(VerifyResultsForm, WithoutItemsKeepsItsSize)
{
    TVerifyResultsForm form;
    form.SetRegionResult(3, true);
    const TShownLayout shown = ShownLayout(form);
    // One differing region without items keeps the designed size of 244 x 322 and leaves the items
    // list hidden.
    EXPECT_EQ(shown.Dialog, QSize(244, 322));
    EXPECT_FALSE(shown.ItemsVisible);
}

// The list of regions stays as it is; the items take the room below it.
TEST(VerifyResultsForm, GivenItemsItGrowsToShowThemBelowTheListOfRegions)
{
    TVerifyResultsForm form;
    form.SetRegionResult(8, true);
    form.SetRegionItems(8, {{"Konstante K05", "0", "1234"}});
    const TShownLayout shown = ShownLayout(form);
    // The regions list keeps its designed place and size. The items lie strictly below it, OK lies
    // below them, and both fit inside the grown dialog.
    EXPECT_EQ(shown.Regions, QRect(10, 34, 224, 247));
    EXPECT_TRUE(shown.ItemsVisible);
    EXPECT_GT(shown.Items.top(), shown.Regions.bottom());
    EXPECT_GT(shown.OK.top(), shown.Items.bottom());
    EXPECT_TRUE(QRect(QPoint(0, 0), shown.Dialog).contains(shown.OK));
    EXPECT_TRUE(QRect(QPoint(0, 0), shown.Dialog).contains(shown.Items));
}

class VerifyResultsFormIndex : public testing::TestWithParam<int> {};

// Each bad index must raise the same exception from both setters; the message text is checked
// once.
TEST_P(VerifyResultsFormIndex, OutsideTheRegionsRaises)
{
    TVerifyResultsForm form;
    try {
        form.SetRegionResult(GetParam(), true);
        FAIL() << "no exception";
    } catch (const EVerifyResultsFormInvalidIndex& error) {
        EXPECT_STREQ(error.what(), "Es wurde ein ungültiger Index angegeben.");
    }
    EXPECT_THROW(form.SetRegionItems(GetParam(), {{"Konstante K05", "0", "1"}}), EVerifyResultsFormInvalidIndex);
}

// -1 and 16 lie just outside the region indexes 0 to 15, and 1000 lies far outside them.
INSTANTIATE_TEST_SUITE_P(Indexes, VerifyResultsFormIndex, testing::Values(-1, 16, 1000));

} // namespace
