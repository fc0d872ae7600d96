#pragma once

#include "app/MainForm.h"
#include "document/Settings.h"
#include "support/Cp437.h"
#include "support/Paths.h"
#include "support/Utils.h"
#include "tests/common/ModalAnswer.h"
#include "tests/common/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A main window in an installation folder of its own, so that its settings
// file and its default data folder are the test's; the machine's serial
// devices are looked for in its dev/, which is empty.
class MainFormTest : public testing::Test {
protected:
    MainFormTest()
    {
        SetInstallationFolder(FInstallation.Path());
        SetSerialDeviceFolder(FInstallation.Path("dev"));
    }
    ~MainFormTest() override
    {
        SetInstallationFolder("");
        SetSerialDeviceFolder("");
    }

    void TearDown() override
    {
        FForm.reset();
        EXPECT_EQ(TakeUnusedAnswers(), 0) << "a dialog that the test answered did not appear";
    }

    // The installation folder with its trailing "/".
    std::string Installation() const { return FInstallation.Path() + "/"; }
    std::string InTemp(const std::string& name) const { return FInstallation.Path(name); }

    // Writes the default settings with a change into the settings file.
    void WriteSettings(const std::function<void(TSettingsList&)>& change)
    {
        TSettingsList settings;
        ApplyDefaultSettings(settings);
        change(settings);
        SaveSettings(settings, SettingsFileName());
    }

    TMainForm& Form()
    {
        if (!FForm)
            FForm = std::make_unique<TMainForm>();
        return *FForm;
    }

    // Destroys the window, which writes the settings file.
    void DestroyForm() { FForm.reset(); }
    // Destroys the window and gives the settings file it wrote.
    TSettingsList SettingsAfterExit()
    {
        DestroyForm();
        return ParseSettingsText(ReadFileBytes(SettingsFileName()));
    }

    // count characters of a screen row from column x on, as code page 437 bytes.
    std::string ScreenText(int x, int y, int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += static_cast<char>(Form().Screen().Data().CellAt(x + i, y).Character);
        return text;
    }
    // The path field of the footer without its padding.
    std::string ScreenPath()
    {
        std::string path = ScreenText(8, 23, 53);
        TrimRightChar(path, ' ');
        return Cp437ToUtf8(path);
    }
    char ScreenMarker() { return ScreenText(7, 23, 1)[0]; }

    // The bitmap shows what the screen model holds.
    void ExpectBitmapShowsScreen()
    {
        const QImage& bitmap = Form().ScreenBitmap();
        EXPECT_EQ(bitmap, Form().Screen().Render(bitmap.devicePixelRatio()));
    }

private:
    TTempFolder FInstallation;
    std::unique_ptr<TMainForm> FForm;
};
