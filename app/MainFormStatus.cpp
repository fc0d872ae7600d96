/*
 * Shows the status session's window as a modal Qt dialog over the main window. ShowStatusBlocks
 * wraps the main window in a TStatusWindowUI adapter and hands it to FStatusSession, together with
 * the document, identity and fetch; the session then calls ShowStatusWindow.
 */
#include "app/MainForm.h"

#include "dialogs/StatusForm.h"

namespace {

// STATUS's windows as Qt shows them, owned by the main window.
class TMainFormStatusWindowUI : public TStatusWindowUI {
public:
    explicit TMainFormStatusWindowUI(QWidget* owner) : FOwner(owner) {}

    TStatusFormLayout ShowStatusWindow(const TStatusWindowStart& start, const TStatusFetch& refresh) override
    {
        TStatusForm form(FOwner);
        // The fetch is captured by reference, which holds because ShowModal returns before this
        // function does. A failed fetch closes the window.
        form.OnRefresh = [&refresh](TStatusForm& /*sender*/, TStatusBlock& buffer, bool& close) {
            close = !refresh(buffer);
        };
        if (start.Layout)
            form.LoadLayout(*start.Layout);
        form.Document = &start.Document;
        form.InitialStatus = start.FirstBlock;
        form.IdentityText1 = start.TypeText;
        form.IdentityText2 = start.SecondText;
        form.ShowModal();
        // The layout is read after the modal loop ends, so the session gets the one the user left.
        return form.Layout();
    }

private:
    QWidget* FOwner;
};

} // namespace

void TMainForm::ShowStatusBlocks(const TIdentityBlock& identity, const TStatusFetch& fetch)
{
    TMainFormStatusWindowUI ui(this);
    FStatusSession.ShowStatusBlocks(ui, Document(), identity, fetch);
    RepaintNow();
}
