#include "purchases/amborf/order_header.h"

#include "common/ambsel/ambsel.h"
#include "platform/vb/strings.h"
#include "purchases/amborf/program.h"

namespace amborf {

amb::docheader::HeaderContext contestoFornitori(Program& program)
{
    OrderFiles& f = program.files();
    return {program.install(),
            f.tot,
            nullptr,
            nullptr,
            program.tabelle(),
            [&program] { program.caricatabelle(); },
            program.codicechiamante,
            [&program]() -> amb::ambsel::Ambsel& { return program.ambsel(); },
            &f.forn,
            &f.suppliers};
}

SupplierHeader::SupplierHeader(Program& program, std::string name, int codiceLista)
    : OrderHeader(program.app(), contestoFornitori(program), std::move(name), codiceLista),
      program_(program)
{
    setWidth(14910);
    static const char* const prezzi[3] = {"Vendita 1 - sconto", "Vendita 2 - sconto", "Acquisto"};
    for (int i = 0; i < 3; ++i)
        prezz[i].setCaption(prezzi[i]);
    prezz[0].setValue(true);
    // A supplier has no document notes and no usual carrier: the carrier boxes take the lines
    // of the carrier chosen in the list.
    Text2[20].setVisible(false);
    Text2[21].setVisible(false);
    etichetta[6].setVisible(false);
    etichetta[12].setCaption("Vettore");
    // The carrier's three lines as the tables hold them, also while the dialog fills.
    Combo3.Click = [this] {
        const amb::archives::CodeTables& t = program_.tabelle();
        const int entry = Combo3.listIndex() + 1;
        Text2[17].setText(vb::trim(t.carrierName(entry)));
        Text2[18].setText(vb::trim(t.carrierLine1(entry)));
        Text2[19].setText(vb::trim(t.carrierLine2(entry)));
    };
}

int SupplierHeader::sceltaprezzo() const
{
    return prezz[2].value() ? 2 : prezz[1].value() ? 1 : 0;
}

void SupplierHeader::mostrafornitore()
{
    OrderHeader::mostrafornitore();
    const std::string p = vb::trim(fornitore().tipoprezzo);
    prezz[p == "2" ? 2 : p == "1" ? 1 : 0].setValue(true);
}

} // namespace amborf
