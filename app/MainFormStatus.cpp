#include "MainForm.h"

#include "ControllerState.h"
#include "Cp437.h"
#include "MessageDialog.h"
#include "PortFailure.h"
#include "StatusForm.h"

namespace {

void ShowControllerState(int state)
{
    ShowMessageDialog("STATUS", QString::fromStdString(ControllerStateText(state)), mtError, mbOK);
}

// Closes the link however STATUS ends, also when the status window raises,
// after the answer to a request still on the line has come in, so that the
// controller is idle. Neither result is looked at: the user closed the window
// while the last block shown was sound.
class TLinkCloser {
public:
    TLinkCloser(TZELLink& link, TStatusPoller& poller) : FLink(link), FPoller(poller) {}
    ~TLinkCloser()
    {
        FPoller.Finish();
        FLink.CloseLink();
    }
    TLinkCloser(const TLinkCloser&) = delete;
    TLinkCloser& operator=(const TLinkCloser&) = delete;

private:
    TZELLink& FLink;
    TStatusPoller& FPoller;
};

} // namespace

// The link stays open from the identity request until the status window has
// gone; a link failure is reported only after that.
void TMainForm::ShowStatus()
{
    {
        const TLinkCloser closer(FLink, FStatusPoller);
        RequestStatus();
    }
    if (FStatusResult != 0)
        ShowMessageDialog("?",
                          QString::fromStdString(LinkResultText(FStatusResult) + "\n" +
                                                 LinkFailureDetail(FLink.Port(), FStatusResult)),
                          mtError, mbOK);
}

// A controller in a special state gets its message and no status request.
void TMainForm::RequestStatus()
{
    FStatusResult = FLink.OpenLink();
    TIdentityBlock identity{};
    if (FStatusResult == 0)
        FStatusResult = FLink.ReadIdentityBlock(identity);
    if (FStatusResult != 0)
        return;
    if (const int state = ControllerStateOf(identity); state != 0) {
        ShowControllerState(state);
        return;
    }
    TStatusBlock status{};
    FStatusResult = FLink.ReadStatusBlock(status);
    if (FStatusResult == 0)
        ShowStatusForm(identity, status);
}

void TMainForm::ShowStatusForm(const TIdentityBlock& identity, const TStatusBlock& status)
{
    {
        TStatusForm form(this);
        form.OnRefresh = [this](TStatusForm& sender, TStatusBlock& buffer, bool& close) {
            RefreshStatus(sender, buffer, close);
        };
        if (FHasStatusLayout)
            form.LoadLayout(FStatusLayout);
        form.Document = &FDocument;
        form.InitialStatus = status;
        form.IdentityText1 = Cp437ToUtf8(IdentityTypeText(identity));
        form.IdentityText2 = Cp437ToUtf8(IdentitySecondText(identity));
        form.ShowModal();
        FStatusLayout = form.Layout();
        FHasStatusLayout = true;
    }
    RepaintNow();
}

// The next request goes out as soon as this answer is in, so the window
// updates and paints while the controller answers it.
void TMainForm::RefreshStatus(TStatusForm& /*sender*/, TStatusBlock& buffer, bool& close)
{
    FStatusResult = FStatusPoller.Refresh(buffer);
    close = FStatusResult != 0;
}
