#include "purchases/amborf/amborcm.h"

#include "common/ambsel/ambsel.h"
#include "purchases/amborf/amborcz.h"
#include "purchases/amborf/program.h"

namespace amborf {

Amborcm::Amborcm(Program& program) : SupplierHeader(program, "amborcm", codiceAmborcm)
{
    setCaption("Modifica fornitore");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    // The browsing does nothing while the activation stands the bar on the order's supplier;
    // a supplier browsed to fills the boxes.
    HScroll1.Change = [this] {
        if (caricamento_ != 0)
            return;
        HScroll1_Change();
        mostrato_ = numerocliente_;
    };
    // The order window's save reads the boxes: closing keeps them and goes back to the order.
    QueryUnload = [this](bool& cancel, forms::UnloadMode mode) {
        if (mode != forms::UnloadMode::FormControlMenu)
            return;
        cancel = true;
        hide();
        program_.amborcz().show();
    };
}

void Amborcm::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    caricaspedizione();
}

void Amborcm::riempi(const amb::archives::Ordine& o)
{
    fornitore_ =
        o.cliente > 0 ? program_.files().forn.get(o.cliente) : amb::records::RecFornitore{};
    mostrafornitore();
    mostrato_ = o.cliente;
    daordine(o);
    prezz[o.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo1   ? 0
          : o.condizioni.prezzo == amb::archives::SceltaPrezzo::Prezzo2 ? 1
                                                                        : 2]
        .setValue(true);
}

void Amborcm::Form_Activate()
{
    if (amb::ambsel::ritornoDaLista(program_.codicechiamante, [this] {
            cercanome();
            mostrato_ = numerocliente_;
        }))
        return;
    posizionasu(program_.codcliente);
    // Boxes left on a supplier browsed to and not confirmed show the order's supplier again,
    // so that a confirmation never keeps one supplier with another's data.
    if (mostrato_ != program_.codcliente) {
        mostrafornitore();
        mostrato_ = program_.codcliente;
    }
}

void Amborcm::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    program_.codcliente = static_cast<int16_t>(numerocliente_);
    mostrato_ = numerocliente_;
    hide();
    program_.amborcz().show();
}

} // namespace amborf
