/*
 * Checks the info dialog as built: its fixed size, its four labels read top to bottom, the
 * read-only settings folder field, the single red notice, the text and dashed separators in a
 * fixed-pitch font, and four ways of closing it. The close tests queue a modal answer before exec
 * and then check that it was used.
 */
#include "dialogs/InfoForm.h"
#include "support/Paths.h"
#include "tests/common/DialogFit.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/TestFiles.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The labels from top to bottom.
QList<QLabel*> LabelsOf(const TInfoForm& form)
{
    QList<QLabel*> labels = form.findChildren<QLabel*>();
    // Sorting by y lets the tests address labels by screen position, whatever order findChildren
    // returns them in.
    std::sort(labels.begin(), labels.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    return labels;
}

TEST(InfoFormTest, HasTheFixedLayout)
{
    TInfoForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("INFO"));
    EXPECT_EQ(form.size(), QSize(420, 253));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    EXPECT_EQ(LabelsOf(form).size(), 4);

    auto* ok = form.findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
}

TEST(InfoFormTest, NamesTheSettingsFolderInUse)
{
    TTempFolder installation;
    // The folder is set only while the form is constructed and reset right after, so the field
    // must have taken it at construction; the expected text adds a trailing slash.
    SetInstallationFolder(installation.Path());
    TInfoForm form;
    SetInstallationFolder("");
    auto* folder = form.findChild<QLineEdit*>(QStringLiteral("SettingsFolder"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text().toStdString(), installation.Path() + "/");
    EXPECT_TRUE(folder->isReadOnly());
}

TEST(InfoFormTest, OnlyTheNoticeIsOnRed)
{
    TInfoForm form;
    const QList<QLabel*> labels = LabelsOf(form);
    ASSERT_EQ(labels.size(), 4);
    for (int i = 0; i < labels.size(); ++i) {
        const bool red = labels[i]->autoFillBackground() &&
                         labels[i]->palette().color(QPalette::Window) == QColor(Qt::red);
        // Index 2 is the third label from the top; it alone must fill its background with red.
        EXPECT_EQ(red, i == 2) << "label " << i;
    }
}

TEST(InfoFormTest, NamesTheProgramTheControllersAndTheVersion)
{
    TInfoForm form;
    const QList<QLabel*> labels = LabelsOf(form);
    ASSERT_EQ(labels.size(), 4);
    // The second label holds exactly three lines: program, controllers and version.
    const QStringList lines = labels[1]->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].contains(QRegularExpression(QStringLiteral("Programmier-Software ZEL10PROG +\\[\\d+\\]"))));
    EXPECT_EQ(lines[1].trimmed(), QString::fromUtf8("für die speicherprogrammierbaren Steuerungen"));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("ZEL-16/N, ZEL-32/N und ZEL-64/N")));
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("(Version 9.52)")));
}

TEST(InfoFormTest, DashedLinesAreFortyEightLongAndAllTextFitsInAFixedPitchFont)
{
    TInfoForm form;
    const QString dashes(48, QLatin1Char('-'));
    // Expected line counts of the labels from top to bottom.
    const QList<int> lineCounts{2, 3, 5, 3};
    const QList<QLabel*> labels = LabelsOf(form);
    ASSERT_EQ(labels.size(), 4);
    int dashLines = 0;
    for (int i = 0; i < labels.size(); ++i) {
        const QLabel* label = labels[i];
        EXPECT_TRUE(QFontInfo(label->font()).fixedPitch());
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.size(), lineCounts[i]) << "label " << i;
        // Only lines of exactly 48 dashes count; there must be four over all labels.
        dashLines += static_cast<int>(lines.count(dashes));
        for (const QString& line : lines)
            EXPECT_TRUE(line == dashes || !line.trimmed().startsWith(QLatin1Char('-')));
        EXPECT_TRUE(TextFits(*label)) << "label " << i;
    }
    EXPECT_EQ(dashLines, 4);
}

// Name is a plain C string, so the name generator below builds the test name from it.
struct TCloseRow {
    const char* Name;
    std::function<TModalAction()> Answer;
};

class InfoFormClose : public testing::TestWithParam<TCloseRow> {};

TEST_P(InfoFormClose, Closes)
{
    TInfoForm form;
    // The answer is queued before exec blocks, and acts on the dialog once it is open.
    AnswerModal(GetParam().Answer());
    form.exec();
    EXPECT_FALSE(form.isVisible());
    // Zero unused answers shows the queued action was consumed by this dialog.
    EXPECT_EQ(TakeUnusedAnswers(), 0);
}

// Each row's name becomes the test name, such as Ways/InfoFormClose.Closes/Enter.
INSTANTIATE_TEST_SUITE_P(Ways, InfoFormClose,
                         testing::Values(TCloseRow{"OkButton", [] { return ClickButton(QStringLiteral("OK")); }},
                                         TCloseRow{"Enter", [] { return PressKey(Qt::Key_Return); }},
                                         TCloseRow{"Escape", [] { return PressKey(Qt::Key_Escape); }},
                                         TCloseRow{"TitleBar", [] { return CloseWindow(); }}),
                         [](const testing::TestParamInfo<TCloseRow>& info) { return std::string(info.param.Name); });

} // namespace
