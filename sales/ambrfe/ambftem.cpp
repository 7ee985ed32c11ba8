#include "sales/ambrfe/ambftem.h"

#include "common/ambsel/ambsel.h"
#include "common/docedit/header_filling.h"
#include "common/docedit/window_behaviour.h"
#include "sales/ambrfe/ambftea.h"
#include "sales/ambrfe/program.h"

namespace ambrfe {

Ambftem::Ambftem(Program& program)
    : ReceiptHeader(program.app(), amb::docheader::HeaderContext::of(program, program.codicesel),
                    "ambftem", codiceAmbftem),
      program_(program)
{
    bottone[1].setCaption("Continua");
    // The row of the carriage terms stays empty on a stored receipt.
    didascalia[1].setVisible(false);
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    HScroll1.Change = [this] {
        if (caricamento_ == 0)
            HScroll1_Change();
    };
    // Closed by its title bar, the window goes back to the editor that opened it, which keeps
    // the receipt and its customer, as if "Continua" was not pressed.
    amb::docedit::closeBoxGoesBack(*this, [this] { program_.ambftea().show(); });
}

void Ambftem::Form_Load()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    setCaption(program_.modifica == 1 ? "Modifica cliente" : "Selezione cliente");
    caricalistetrasporto();
}

void Ambftem::mostraricevuta(long numero, const amb::records::RecCliente& cliente,
                             const amb::archives::ReceiptRows& doc)
{
    load();
    caricamento_ = 1;
    // The bar will stand on the receipt's customer, whose data the boxes show.
    posizione_ = 0;
    barraDaPorre_ = true;
    numerocliente_ = numero;
    cliente_ = cliente;
    amb::docedit::mostracliente(Text2, cliente);
    label2.setVisible(false);
    mostratrasporto(doc);
    caricamento_ = 0;
}

void Ambftem::Form_Activate()
{
    if (barraDaPorre_) {
        barraDaPorre_ = false;
        caricamento_ = 1;
        posizione_ = numerocliente_ > 0 ? program_.files().customers.positionOf(numerocliente_) : 0;
        posizionabarra(posizione_);
        caricamento_ = 0;
    }
    if (ritornoDaLista(program_.codicesel))
        return;
    if (program_.modifica == 1)
        setCaption("Modifica cliente");
    // The boxes keep what the editor and the person put in them.
    nome.setFocus();
}

void Ambftem::bottone_Click(int index)
{
    if (index != 1 || !contropartevalida())
        return;
    // The editor keeps the receipt it holds (`ricevutacaricata` stays 1) and takes the customer.
    program_.numcliente = numerocliente();
    hide();
    program_.ambftea().mostracliente(cliente());
    program_.ambftea().show();
}

} // namespace ambrfe
