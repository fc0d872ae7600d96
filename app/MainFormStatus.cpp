#include "app/MainForm.h"

#include "dialogs/StatusForm.h"
#include "support/Cp437.h"

void TMainForm::ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch)
{
    TStatusBlock status {};
    if (!fetch(status))
        return;
    {
        TStatusForm form(this);
        form.OnRefresh = [&fetch](TStatusForm& /*sender*/, TStatusBlock& buffer, bool& close) {
            close = !fetch(buffer);
        };
        if (FHasStatusLayout)
            form.LoadLayout(FStatusLayout);
        form.Document = &Document();
        form.InitialStatus = status;
        form.IdentityText1 = Cp437ToUtf8(IdentityTypeText(identity));
        form.IdentityText2 = Cp437ToUtf8(IdentitySecondText(identity));
        form.ShowModal();
        FStatusLayout = form.Layout();
        FHasStatusLayout = true;
    }
    RepaintNow();
}
