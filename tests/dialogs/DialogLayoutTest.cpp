#include "dialogs/InfoForm.h"
#include "dialogs/ProgramNumberForm.h"
#include "dialogs/RS232ModeForm.h"
#include "tests/common/DialogFit.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/PseudoTerminal.h"
#include "tests/common/RowName.h"
#include "tests/common/SimInstallation.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The dialogs laid out in fixed pixels, as they open: whatever font the
// desktop gives, no text is cut and no control covers another or leaves the
// client area.
namespace {

struct TDialogRow {
    std::string Name;
    std::function<std::unique_ptr<QDialog>()> Make;
};

// COM1 leads to a device that opens; every other port to a missing one.
class DialogLayoutTest : public testing::TestWithParam<TDialogRow> {
protected:
    DialogLayoutTest() { Installation.LinkPort(1, Terminal.SlavePath()); }
    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0); }

    TSimInstallation Installation;
    TPseudoTerminal Terminal;
};

TEST_P(DialogLayoutTest, ControlsShowTheirTextsWholeSideBySideWithinTheDialog)
{
    const std::unique_ptr<QDialog> dialog = GetParam().Make();
    testing::AssertionResult fits = testing::AssertionFailure() << "the dialog did not open";
    AnswerModal([&fits](QWidget* window) {
        fits = ControlsFit(*window);
        PressKey(Qt::Key_Escape)(window);
    });

    dialog->exec();

    EXPECT_TRUE(fits);
}

// The settings folder as a user's installed copy has it, whatever temporary
// folder the test runs in.
std::unique_ptr<QDialog> Info()
{
    auto form = std::make_unique<TInfoForm>();
    form->findChild<QLineEdit*>(QStringLiteral("SettingsFolder"))
        ->setText(QStringLiteral("/home/benutzername/.config/zel10prog/"));
    return form;
}

std::unique_ptr<QDialog> ProgramNumber(bool refused)
{
    auto form = std::make_unique<TProgramnumberForm>(nullptr);
    form->setWindowTitle(QStringLiteral("VERIFY"));
    form->SetProgramNumber(65535);
    if (refused)
        form->ShowRefusedEntry(65535);
    return form;
}

std::unique_ptr<QDialog> PortChoice(int32_t portInUse)
{
    auto form = std::make_unique<TRS232ModeForm>(nullptr);
    form->SetPortNumber(portInUse);
    return form;
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogLayoutTest,
    testing::Values(TDialogRow {"Info", [] { return Info(); }},
                    TDialogRow {"ProgramNumber", [] { return ProgramNumber(false); }},
                    TDialogRow {"ProgramNumberRefusedAgain", [] { return ProgramNumber(true); }},
                    TDialogRow {"PortInUseListed", [] { return PortChoice(1); }},
                    TDialogRow {"PortInUseMissing", [] { return PortChoice(5); }}),
    RowName());

} // namespace
