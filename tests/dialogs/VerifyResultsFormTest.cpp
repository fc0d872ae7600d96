/*
 * Tests the verify results dialog: each of its sixteen regions shown with a result text and a
 * coloured mark, its captions and size, how it grows and becomes resizable once a region has
 * items, where a note stands, and the exception for an index out of range. Most tests queue a
 * callback with AnswerModal and then call exec. The callback reads the shown window into locals
 * and presses Return or Escape so that exec returns. The locals are checked after exec, and some
 * tests also expect TakeUnusedAnswers() to be zero.
 */
#include "dialogs/VerifyResultsForm.h"
#include "document/ImageMap.h"
#include "tests/common/DialogFit.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/RowName.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Finds the list by object name; findChild gives null if there is none, and every caller
// dereferences the result unchecked.
QTreeWidget* ResultsList(QWidget& form)
{
    return form.findChild<QTreeWidget*>(QStringLiteral("ResultsListView"));
}

TEST(VerifyResultsForm, ShowsTheRegionsWithTheirResults)
{
    TVerifyResultsForm form;
    form.SetRegionResult(0, true);
    form.SetRegionResult(15, true);
    // The later call for region 15 replaces the earlier one, and regions never set count as
    // identical, so only row 0 reads "verschieden".
    form.SetRegionResult(15, false);
    QStringList results;
    // Starts as a failure so the test fails if the callback never runs.
    testing::AssertionResult columnsFit = testing::AssertionFailure();
    AnswerModal([&](QWidget* window) {
        QTreeWidget* list = ResultsList(*window);
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            results << list->topLevelItem(row)->text(1);
        columnsFit = ColumnsFitTheirTexts(*list);
        // PressKey returns a callable that is applied to the window here; Return closes the dialog
        // so exec returns.
        PressKey(Qt::Key_Return)(window);
    });

    form.exec();

    QStringList expected(16, QStringLiteral("identisch"));
    expected[0] = QStringLiteral("verschieden");
    EXPECT_EQ(results, expected);
    EXPECT_TRUE(columnsFit);
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

// Scans the area pixel by pixel, edges included since QRect's right and bottom are inclusive, and
// stops at the first exact colour match; an empty area yields false.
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
    // Grabs the viewport, not the whole tree, because visualItemRect gives rectangles in viewport
    // coordinates.
    const QImage shot = list.viewport()->grab().toImage();
    QString marks;
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QRect area = list.visualItemRect(list.topLevelItem(row));
        // Stops at the first row not wholly visible, so a string shorter than the row count means
        // rows are scrolled out of view.
        if (area.isEmpty() || !shot.rect().contains(area))
            break;
        const bool different = Shows(shot, area, TVerifyResultsForm::DifferentMark);
        const bool identical = Shows(shot, area, TVerifyResultsForm::IdenticalMark);
        // For example, a row showing only DifferentMark gives 'x', a row showing both marks gives
        // '?'.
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

    // Sixteen characters means every region fits in view; 'x' stands at regions 2, 9 and 15, the
    // ones set true.
    EXPECT_EQ(marks.toStdString(), "==x======x=====x");
}

// Checks the form unshown, straight after construction, so no modal answer is queued.
TEST(VerifyResultsForm, HasTheCaptionTextsAndColumns)
{
    TVerifyResultsForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("VERIFY"));
    EXPECT_EQ(form.size(), QSize(244, 322));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("InformationLabel"))->text(),
              QStringLiteral("Dieser Vergleich war negativ!"));
    QTreeWidget* list = ResultsList(form);
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Bereich"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Ergebnis"));
    // ASSERT keeps the loop below from reading rows that do not exist.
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

// Geometries read while the dialog is shown; ControlsFit starts as a failure for the same reason
// as columnsFit above.
struct TShownLayout {
    QSize Dialog;
    QRect Regions;
    QRect Items;
    bool ItemsVisible = false;
    QRect OK;
    testing::AssertionResult ControlsFit = testing::AssertionFailure();
};

// Shows the form modally once and returns what the callback saw, so each call needs a form that
// has not been shown yet.
TShownLayout ShownLayout(TVerifyResultsForm& form)
{
    TShownLayout shown;
    AnswerModal([&](QWidget* window) {
        shown.Dialog = window->size();
        shown.Regions = ResultsList(*window)->geometry();
        // The items list exists even when no region has items; it is then only hidden, which is
        // why it can be dereferenced here.
        auto* items = window->findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
        shown.Items = items->geometry();
        shown.ItemsVisible = items->isVisible();
        shown.OK = window->findChild<QWidget*>(QStringLiteral("OKButton"))->geometry();
        shown.ControlsFit = ControlsFit(*window);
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
    // A result without items leaves the dialog at the size it has on construction.
    EXPECT_EQ(shown.Dialog, QSize(244, 322));
    EXPECT_FALSE(shown.ItemsVisible);
    EXPECT_TRUE(shown.ControlsFit);
}

// The list of regions keeps its place and height, wide enough for its texts;
// the items take the room beside it.
TEST(VerifyResultsForm, GivenItemsItGrowsToShowThemBesideTheListOfRegions)
{
    // Same region result without items, shown first as the baseline the form with items is
    // compared with.
    TVerifyResultsForm plain;
    plain.SetRegionResult(8, true);
    const TShownLayout without = ShownLayout(plain);
    TVerifyResultsForm form;
    form.SetRegionResult(8, true);
    form.SetRegionItems(8, {{"Konstante K05", "0", "1234"}});
    const TShownLayout shown = ShownLayout(form);
    EXPECT_EQ(shown.Regions.topLeft(), without.Regions.topLeft());
    EXPECT_EQ(shown.Regions.height(), without.Regions.height());
    EXPECT_GE(shown.Regions.width(), without.Regions.width());
    EXPECT_TRUE(shown.ItemsVisible);
    // Items lie right of the regions list and OK below both, so none of them overlap.
    EXPECT_GT(shown.Items.left(), shown.Regions.right());
    EXPECT_GT(shown.OK.top(), shown.Items.bottom());
    EXPECT_GT(shown.OK.top(), shown.Regions.bottom());
    EXPECT_TRUE(shown.ControlsFit);
}

// It opens on the first region that differs in items, not on an identical
// region with an empty list of items.
TEST(VerifyResultsForm, OpensOnTheFirstRegionWithItems)
{
    TVerifyResultsForm form;
    // Both regions have items; region 3 comes first and must be the one selected.
    for (const int region : {3, 8}) {
        form.SetRegionResult(region, true);
        form.SetRegionItems(region, {{"Zähler Z0" + std::to_string(region), "1", "2"}});
    }
    int current = -1;
    QStringList items;
    QString label;
    AnswerModal([&](QWidget* window) {
        QTreeWidget* regions = ResultsList(*window);
        current = regions->indexOfTopLevelItem(regions->currentItem());
        const auto* list = window->findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            items << list->topLevelItem(row)->text(0);
        label = window->findChild<QLabel*>(QStringLiteral("ItemsLabel"))->text();
        PressKey(Qt::Key_Return)(window);
    });
    form.exec();
    EXPECT_EQ(current, 3);
    EXPECT_EQ(items, QStringList{QStringLiteral("Zähler Z03")});
    // The label is the region name followed by its result text.
    EXPECT_EQ(label, QString::fromStdString(RegionName(3)) + QStringLiteral(": verschieden"));
}

// With items it may be resized down to a minimum that fits 1366 x 768 at
// 150 %, and the list of items follows its size.
TEST(VerifyResultsForm, WithItemsItIsResizableAndTheItemsListFollows)
{
    TVerifyResultsForm form;
    form.SetRegionResult(8, true);
    form.SetRegionItems(8, {{"Konstante K05", "0", "1234"}});
    QSize minimum;
    QSize maximum;
    QSize grown;
    QSize itemsBefore;
    QSize itemsAfter;
    AnswerModal([&](QWidget* window) {
        minimum = window->minimumSize();
        maximum = window->maximumSize();
        const auto* items = window->findChild<QTreeWidget*>(QStringLiteral("ItemsListView"));
        itemsBefore = items->size();
        // Grows the dialog by 100 by 60; the items list must take all of that growth.
        window->resize(window->size() + QSize(100, 60));
        grown = window->size();
        itemsAfter = items->size();
        PressKey(Qt::Key_Return)(window);
    });
    form.exec();
    // The minimum is scaled by 3/2 in integer arithmetic, the truncation rounding down, and must
    // stay within the screen less the margins given.
    EXPECT_LE(minimum.width() * 3 / 2, 1366 - 20);
    EXPECT_LE(minimum.height() * 3 / 2, 768 - 60);
    // A minimum below the maximum in both directions is what makes the dialog resizable.
    EXPECT_LT(minimum.width(), maximum.width());
    EXPECT_LT(minimum.height(), maximum.height());
    EXPECT_EQ(itemsAfter - itemsBefore, QSize(100, 60)) << "dialog " << grown.width() << "x" << grown.height();
}

// A note stands whole above the items, over neither them nor the regions.
TEST(VerifyResultsForm, ANoteStandsAboveTheItemsWithoutCoveringThem)
{
    TVerifyResultsForm form;
    form.SetRegionResult(0, true);
    form.SetRegionItems(0, {{"Typtext", "ZEL-32/N3,V9.5", "ZEL-16/NV9.521"}});
    form.SetNote(QStringLiteral("Nur der Typtext weicht ab: Datei \"ZEL-32/N3,V9.5\", Steuerung \"ZEL-16/NV9.521\"."));
    QRect note;
    QRect items;
    QRect regions;
    bool visible = false;
    int textHeight = 0;
    AnswerModal([&](QWidget* window) {
        const auto* label = window->findChild<QLabel*>(QStringLiteral("NoteLabel"));
        visible = label->isVisible();
        note = label->geometry();
        // The height the wrapped note needs at the label's width; a shorter label would clip the
        // text.
        textHeight = label->heightForWidth(note.width());
        items = window->findChild<QTreeWidget*>(QStringLiteral("ItemsListView"))->geometry();
        regions = ResultsList(*window)->geometry();
        PressKey(Qt::Key_Return)(window);
    });
    form.exec();
    EXPECT_TRUE(visible);
    EXPECT_GE(note.height(), textHeight);
    EXPECT_FALSE(note.intersects(items));
    EXPECT_FALSE(note.intersects(regions));
    // Not only apart from the items but above them.
    EXPECT_LT(note.bottom(), items.top());
}

class VerifyResultsFormIndex : public testing::TestWithParam<int> {};

TEST_P(VerifyResultsFormIndex, OutsideTheRegionsRaises)
{
    TVerifyResultsForm form;
    // try and catch rather than EXPECT_THROW, so the message can be checked as well; an exception
    // of another type still leaves the test and fails it.
    try {
        form.SetRegionResult(GetParam(), true);
        FAIL() << "no exception";
    } catch (const EVerifyResultsFormInvalidIndex& error) {
        EXPECT_STREQ(error.what(), "Es wurde ein ungültiger Index angegeben.");
    }
    // SetRegionItems rejects the same indexes as SetRegionResult.
    EXPECT_THROW(form.SetRegionItems(GetParam(), {{"Konstante K05", "0", "1"}}), EVerifyResultsFormInvalidIndex);
}

// -1 and 16 lie just outside regions 0 to 15, and 1000 far beyond them.
INSTANTIATE_TEST_SUITE_P(Indexes, VerifyResultsFormIndex, testing::Values(-1, 16, 1000));

} // namespace
