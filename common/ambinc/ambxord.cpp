#include "common/ambinc/ambxord.h"

#include "common/invoices/unposted_documents.h"
#include "platform/forms/application.h"
#include "platform/forms/pressed_look.h"

#include <utility>

namespace amb::ambinc {

namespace {

// The bottom row of buttons, resting and pressed.
constexpr int bottoniTop = 8010;
constexpr int bottoniPremuti = 8030;

} // namespace

Ambxord::Ambxord(const EntryRowsContext& context, AmbxordHost host,
                 std::function<amb::payments::EntryKind()> movimento)
    : EntryRows(context, "ambxord"), host_(std::move(host)), movimento_(std::move(movimento))
{
    move(0, 0, 14910, 8520);
    setBorderStyle(forms::BorderStyle::FixedDialog);
    setMaxButton(false);
    // The descriptions the chart gives the rows show in red.
    for (int r = 0; r < rows; ++r)
        ds[r].setForeColor(forms::rgb(255, 0, 0));
    // The cash warning belongs to the collection entry: an invoice's movement has no cash row.
    Label4.setVisible(false);
    // The rows take the whole width, their descriptions the most of it; the account list
    // lies under them; the imbalance sits in the bottom row at the right, left of store and
    // back, with insert and delete at the bottom left.
    Frame1.move(120, 840, 14580, 4100);
    const int descrizione = 8400, importo = 2000;
    const int dareLeft = 1800 + descrizione + 80, avereLeft = dareLeft + importo + 80;
    for (int r = 0; r < rows; ++r) {
        ds[r].move(1800, ds[r].top(), descrizione, ds[r].height());
        dare[r].move(dareLeft, dare[r].top(), importo, dare[r].height());
        avere[r].move(avereLeft, avere[r].top(), importo, avere[r].height());
    }
    ccerca.move(1800, ccerca.top(), descrizione, ccerca.height());
    Label3[1].move(1800, Label3[1].top(), descrizione, Label3[1].height());
    Label3[2].move(dareLeft, Label3[2].top(), importo, Label3[2].height());
    Label3[3].move(avereLeft, Label3[3].top(), importo, Label3[3].height());
    Frame2.move(120, 5040, 14580, 2850);
    List1.move(120, 240, 14340, 2490);
    Picture1.move(9900, bottoniTop, 2900, 375);
    static constexpr int lefts[5] = {13860, 12960, 0, 1020, 120};
    for (int i : {0, 1, 3, 4})
        bottone[i].move(lefts[i], bottoniTop, 800, 375);
    forms::pressedLook(bottone, bottoniTop, bottoniPremuti);
    Activate = [this] { Form_Activate(); };
    // Closing from the frame is going back: nothing is stored, the document window returns.
    QueryUnload = [this](bool&, forms::UnloadMode) {
        if (visible())
            leave();
        else
            host_.showDocument();
    };
}

void Ambxord::leave()
{
    // The document stays stored without its entry: the accounts' check finds no difference
    // there, so the person is told here which document it is and how to post it later.
    if (host_.documento)
        if (const std::string documento = host_.documento(); !documento.empty())
            app().msgBox(amb::invoices::daContabilizzare(documento, false),
                         forms::MsgStyle::OkOnly | forms::MsgIcon::Exclamation, "Attenzione");
    hide();
    host_.showDocument();
}

void Ambxord::Form_Activate()
{
    caricalistaconti();
    verificaconti();
    calcolasbilancio();
    cn1[0].setFocus();
}

void Ambxord::back()
{
    leave();
}

void Ambxord::posted()
{
    hide();
    host_.showDocument();
}

amb::payments::EntryKind Ambxord::entryKind()
{
    if (movimento_)
        return movimento_();
    return amb::payments::issuedInvoiceEntry(host_.momentoregistrazione(), 0);
}

} // namespace amb::ambinc
