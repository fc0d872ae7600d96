#pragma once

#include "commands/ProgramSession.h"
#include "document/DefaultProgram.h"
#include "document/Settings.h"
#include "support/Paths.h"
#include "tests/commands/ScriptedSessionUI.h"
#include "tests/common/DocumentFields.h"
#include "tests/common/FixedClock.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using TEvents = std::vector<std::string>;

// The default program as INIT ZEL10PROG builds it at the tests' clock.
inline std::string DefaultProgramBytes(const TSettingsList& settings, int32_t portNumber)
{
    TZELFile program;
    BuildDefaultProgram(program, settings, portNumber, Sunday5March2006);
    return DocumentBytes(program);
}

// A session in an installation folder of its own, so that its settings file
// and its default data folder are the test's, with a scripted user.
class ProgramSessionTest : public testing::Test {
protected:
    ProgramSessionTest() { SetInstallationFolder(FInstallation.Path()); }
    ~ProgramSessionTest() override { SetInstallationFolder(""); }

    void TearDown() override { EXPECT_TRUE(UI.ScriptUsedUp()) << "an answer the flow did not ask for"; }

    // The installation folder with its trailing "/".
    std::string Installation() const { return FInstallation.Path() + "/"; }
    std::string InTemp(const std::string& name) const { return FInstallation.Path(name); }

    // Writes the default settings with a change into the settings file.
    void WriteSettings(const std::function<void(TSettingsList&)>& change)
    {
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        change(settings);
        WriteFileBytes(SettingsFileName(), SettingsText(settings));
    }

    // Starts the session and forgets what the start showed.
    void Start()
    {
        Session.Start();
        UI.Events.clear();
    }

    TScriptedSessionUI UI;
    TProgramSession Session {UI, [] { return Sunday5March2006; }};

private:
    TTempFolder FInstallation;
};
