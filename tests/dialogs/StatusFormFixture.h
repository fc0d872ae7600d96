#pragma once

#include "dialogs/StatusForm.h"
#include "document/ZELFile.h"
#include "resources/Resources.h"
#include "tests/common/ModalAnswer.h"

#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A status window over a new document, shown modally by the tests; while it is
// shown, the test acts on it as a user would.
class StatusFormTest : public testing::Test {
protected:
    StatusFormTest()
    {
        FDocument.NewDocument();
        Form.Document = &FDocument;
        Form.IdentityText1 = "ZEL-32/N TEST   ";
        Form.IdentityText2 = "SECOND TEXT     ";
    }

    void TearDown() override { EXPECT_EQ(TakeUnusedAnswers(), 0) << "the status window did not appear"; }

    // Shows the window modally and runs whileShown once it is up; closes it
    // afterwards unless whileShown did.
    int ShowWhile(const std::function<void(TStatusForm&)>& whileShown)
    {
        AnswerModal([this, whileShown](QWidget*) {
            whileShown(Form);
            if (Form.isVisible())
                Form.reject();
        });
        return Form.ShowModal();
    }

    // The captions the columns' drop-down lists show, left to right.
    std::vector<std::string> ColumnCaptions() const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < Form.ColumnCount(); ++i)
            captions.push_back(Form.Column(i).ComboBox->currentText().toStdString());
        return captions;
    }

    QTreeWidget& List(int column) const { return *Form.Column(column).ListView; }
    std::string RowName(int column, int row) const
    {
        return List(column).topLevelItem(row)->text(0).toStdString();
    }
    std::string RowValue(int column, int row) const
    {
        return List(column).topLevelItem(row)->text(1).toStdString();
    }

    // True when the row shows the named icon resource.
    bool RowShowsIcon(int column, int row, const std::string& resource) const
    {
        const QIcon icon = List(column).topLevelItem(row)->icon(0);
        const QIcon expected(QString::fromStdString(IconResourcePath(resource)));
        return !icon.isNull() && icon.pixmap(16, 16).toImage() == expected.pixmap(16, 16).toImage();
    }

    TZELFile FDocument;
    TStatusForm Form{nullptr};
};
