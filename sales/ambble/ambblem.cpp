#include "sales/ambble/ambblem.h"

#include "common/archives/rows_file.h"
#include "common/docheader/transport_data.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/record_read.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "sales/ambble/ambble.h"
#include "sales/ambble/ambblex.h"
#include "sales/ambble/ddt_save.h"
#include "sales/ambble/program.h"

namespace ambble {

using amb::archives::GoodsKind;
using forms::MsgIcon;
using forms::MsgStyle;

Ambblem::Ambblem(Program& program)
    : RigheDdt(amb::fulfilment::ContestoRigheDdt::of(program),
               {"ambblem", "Modifica documento di trasporto", "Gestione DDT emessi", true, true}),
      program_(program)
{
    // No movement boxes, date or stock box: the DDT's movements follow its rows on saving.
    for (int i = 0; i < etichetta.count(); ++i)
        etichetta[i].setVisible(false);
    for (int i = 0; i < Text1.count(); ++i)
        Text1[i].setVisible(false);
    text.setVisible(false);
    scarica.setVisible(false);
    comando[comandoEsci].setCaption("Esci");
    comando[comandoSalva].setCaption("Conferma");
    comando.load(comandoElimina);
    comando[comandoElimina].move(3900, 8010, 1200, 375);
    comando[comandoElimina].setCaption("Elimina DDT");
    comando[comandoElimina].setVisible(true);
    for (const char* item :
         {"Non definito", "DDT da non fatturare", "DDT da fatturare", "DDT fatturato"})
        Combo2.addItem(item);

    // The rows form's activation turns the hidden grid into the lines: the body goes there
    // first.
    // The register record (its customer, its status) and the articles of the body are read
    // first: one that cannot be read is said naming its file and the form is not opened.
    auto activation = Activate;
    Activate = [this, activation] {
        amb::records::RecDdt d;
        if (!forms::readRecord(app(), program_.files().bol, program_.recordcorrente, d)) {
            hide();
            torna();
            return;
        }
        clienteRegistro_ = d.cliente;
        // What the status box shows: a save or a deletion puts only what the window changed
        // from it over the record read under its lock.
        program_.ddtcorrente = d;
        if (!caricacorpo()) {
            hide();
            torna();
            return;
        }
        if (activation)
            activation();
        mostrastato(d);
    };
    comando.Click = [this](int i) { comandi(i); };
}

bool Ambblem::caricacorpo()
{
    BleFiles& f = program_.files();
    svuotaelenco();
    vb::Err err;
    std::optional<amb::archives::GoodsRows> corpo;
    if (vb::val(program_.nomecorpo.serial) != 0)
        corpo = amb::archives::readGoodsRows(err, program_.corpoSeriale(), GoodsKind::Ddt);
    xx_versione.setCaption("Link: " + program_.nomecorpo.serial);
    // Only a body missing under its link is looked for under its older name; one that is
    // there and cannot be read is said, naming the file.
    vb::clearIfMissing(err);
    if (!corpo && !err) {
        corpo = amb::archives::readGoodsRows(err, program_.corpoPrecedente(), GoodsKind::Ddt);
        vb::clearIfMissing(err);
        xx_versione.setCaption("Link: 0");
    }
    if (err)
        forms::showFileError(app(), err);
    if (!corpo)
        return true;
    for (int r = 0; r < amb::fulfilment::righeDdt; ++r) {
        const auto& l = corpo->righe[static_cast<size_t>(r)];
        const double numart = vb::val(l[0]);
        amb::records::RecArticolo articolo;
        if (numart >= 1 && !forms::readRecord(app(), f.art, static_cast<long>(numart), articolo)) {
            svuotaelenco();
            return false;
        }
        const double peso = articolo.peso;
        const std::string cells[amb::fulfilment::colonneConsegna] = {
            amb::archives::cellNumber(vb::intFloor(numart + 0.5)),
            l[3],
            amb::archives::cellNumber(amb::archives::valvirgola(l[8])),
            l[5],
            l[6],
            amb::archives::cellNumber(amb::archives::valvirgola(l[9])),
            l[7],
            l[4],
            amb::archives::cellNumber(peso)};
        for (int c = 0; c < amb::fulfilment::colonneConsegna; ++c)
            elenco.setTextMatrix(r, c, cells[c]);
    }
    return true;
}

void Ambblem::mostrastato(const amb::records::RecDdt& d)
{
    Combo2.setListIndex(statomostrato(d));
}

amb::fulfilment::DatiTrasporto Ambblem::trasporto() const
{
    return amb::docheader::datitrasporto(program_.ambblex(),
                                         static_cast<int16_t>(program_.clienteddt));
}

amb::report::DatiDdt Ambblem::testata(const std::array<std::string, 21>& intestazione) const
{
    return amb::docheader::datiddt(program_.ambblex(), intestazione);
}

std::string Ambblem::numeroDdt() const
{
    return program_.ambblex().Text3[casellaNumeroDdt].text();
}

void Ambblem::scrivipeso(const std::string& peso)
{
    program_.ambblex().Text3[casellaPeso].setText(peso);
}

void Ambblem::torna()
{
    program_.ambble().show();
}

void Ambblem::comandi(int index)
{
    switch (index) {
    case comandoEsci:
        hide();
        torna();
        break;
    case comandoSalva:
        salva();
        break;
    case comandoElimina:
        elimina();
        break;
    default:
        comando_Click(index);
        break;
    }
}

void Ambblem::salva()
{
    if (!modificaddt(program_))
        return;
    if (!program_.nomecorpo.chiusura()) {
        stampato = 0;
        if (app().msgBox("Stampare il documento di trasporto?", MsgStyle::YesNo | MsgIcon::Question,
                         "Gestione DDT emessi") == forms::MsgResult::Yes) {
            // The print file is this DDT's from its copies to the end of its PDF.
            amb::report::TurnoStampa turno(app(), program_.install());
            do
                stampaddt(turno);
            while (app().msgBox("Stampa altra copia?", MsgStyle::YesNo | MsgIcon::Question,
                                "Stampa documento di trasporto") == forms::MsgResult::Yes);
            // The PDF goes to the customer the header confirmed; one that cannot be read is
            // said naming its file and no PDF is made for an empty one.
            amb::records::RecCliente cliente;
            if (stampato == 1 &&
                forms::readRecord(app(), program_.files().cli, program_.clienteddt, cliente)) {
                bufcliente_ = cliente;
                generapdf();
            }
        }
    }
    program_.aggiornaelenco = elencoDaAggiornare;
    hide();
    torna();
}

void Ambblem::elimina()
{
    if (app().msgBox("Confermi l'eliminazione del DDT?", MsgStyle::YesNo | MsgIcon::Question,
                     "Attenzione") != forms::MsgResult::Yes)
        return;
    if (!cancelladdt(program_))
        return;
    hide();
    torna();
}

} // namespace ambble
