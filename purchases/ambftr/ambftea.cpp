#include "purchases/ambftr/ambftea.h"

#include "common/archives/code_tables.h"
#include "common/archives/received_rows.h"
#include "common/archives/rows_file.h"
#include "common/docedit/line_editor.h"
#include "common/printing/number_format.h"
#include "common/program/skeleton.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "purchases/ambftr/ambftem.h"
#include "purchases/ambftr/ambftex.h"
#include "purchases/ambftr/ambftr.h"
#include "purchases/ambftr/program.h"

namespace ambftr {

using amb::records::CounterSlot;

Ambftea::Ambftea(Program& program)
    : forms::Form(program.app(), "ambftea", {0, 0, 14910, 8520}, "Memorizzazione fattura ricevuta"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    Text2[1].setVisible(false);
    Text2[2].setVisible(false);
    text3[0].setVisible(false);
    static const char* const captions[6] = {"Esci",      "Memorizza", "PDF",
                                            "Fornitore", "Elimina",   "Righe"};
    for (int i = 0; i < 6; ++i)
        bottone[i].setCaption(captions[i]);
    bottone[2].setVisible(false);
    VScroll1.setMin(1);
    VScroll1.setMax(5);

    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambftr().show(); };
    VScroll1.Change = [this] { VScroll1_Change(); };
    impon.Change = [this](int i) { impon_Change(i); };
    ivai.Change = [this](int i) { ivai_Change(i); };
    esent.Change = [this](int i) { esent_Change(i); };
    text3.Change = [this](int i) { text3_Change(i); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    forms::pressedLook(bottone, 8010, 8030);
}

void Ambftea::Form_Activate()
{
    if (program_.fatturacaricata != 0)
        return;
    impostafattura();
    program_.fatturacaricata = 1;
}

void Ambftea::impostafattura()
{
    centre();
    xsfondo.move(0, 0, width() - 60, 8550);
    program_.caricatabelle();
    ReceivedFiles& f = program_.files();
    caricamento_ = 1;
    if (program_.numregistrazione == 0) {
        fattura_ = {};
        fattura2_ = {};
        amb::records::azzeraest(fattura2_);
        fattura_.numcli = static_cast<int16_t>(program_.numfornitore);
        fattura_.notacredito = static_cast<int16_t>(program_.notacredito);
        setCaption(program_.notacredito == 1 ? "Memorizzazione nota di credito ricevuta"
                                             : "Memorizzazione fattura ricevuta");
        Text2[0].setText("");
        Text2[3].setText("");
        text3[1].setText("");
        text3[2].setText(program_.datalavoro);
        bottone[4].setVisible(false);
    } else {
        fattura_ = f.ftr.get(program_.numregistrazione);
        fattura2_ = f.f2r.get(program_.numregistrazione);
        amb::records::inizializzaest(fattura2_);
        program_.numfornitore = fattura_.numcli;
        program_.notacredito = fattura_.notacredito;
        setCaption(program_.notacredito == 1 ? "Modifica dati nota di credito ricevuta"
                                             : "Modifica dati fattura ricevuta");
        Text2[0].setText(vb::trim(fattura_.numero));
        Text2[3].setText(fattura_.protocollo == 0 ? std::string()
                                                  : vb::trim(vb::str(fattura_.protocollo)));
        text3[1].setText(vb::shownFromYmd(fattura_.dataemissione));
        text3[2].setText(vb::shownFromYmd(fattura_.dataregistrazione));
        bottone[4].setVisible(true);
    }
    caricamento_ = 0;
    fornitore.setCaption(vb::trim(f.forn.get(program_.numfornitore).nome));
    if (program_.numregistrazione == 0 || fattura_.link == 0)
        prendilink();
    VScroll1.setValue(1);
    VScroll1_Change();
}

void Ambftea::prendilink()
{
    // The serial of counters slot 10, raised under its lock; a link whose rows file is already
    // in the folder is passed over.
    ReceivedFiles& f = program_.files();
    float link = 0;
    const bool preso = f.tot.update(CounterSlot::FattureRicevute, [&](auto& c) {
        float s = c.serial;
        for (int giri = 0; giri < 1000; ++giri) {
            s = amb::archives::nextSerial(s);
            if (!vb::fileExists(program_.companyFile(amb::archives::receivedRowsFile(s))))
                break;
        }
        c.serial = s;
        link = s;
        return true;
    });
    if (!preso) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    fattura_.link = link;
}

double& Ambftea::imponibile(int linea)
{
    return linea <= 8 ? fattura_.imponibile[linea - 1] : fattura2_.imponibile[linea - 9];
}
double& Ambftea::imposta(int linea)
{
    return linea <= 8 ? fattura_.imposta[linea - 1] : fattura2_.imposta[linea - 9];
}
double& Ambftea::esente(int linea)
{
    return linea <= 8 ? fattura_.esente[linea - 1] : fattura2_.esente[linea - 9];
}

double Ambftea::aliquota(int linea) const
{
    return vb::val(program_.tabelle().vatCodeReceived(linea).iva);
}

void Ambftea::VScroll1_Change()
{
    const int v = VScroll1.value();
    caricamento_ = 1;
    for (int i = 0; i < righeIva; ++i) {
        const int linea = v + i;
        const bool c = linea <= lineeIva;
        iv[i].setCaption(c ? amb::docedit::dueCifre(linea) + " Iva " +
                                 vb::trim(program_.tabelle().vatCodeReceived(linea).iva) + "%"
                           : std::string());
        es[i].setCaption(c ? vb::trim(program_.tabelle().exemptionReceived(linea).descrizione)
                           : std::string());
        const auto shown = [](double x) {
            return x == 0 ? std::string() : amb::archives::cellNumber(x);
        };
        impon[i].setText(c ? shown(imponibile(linea)) : std::string());
        ivai[i].setText(c ? shown(imposta(linea)) : std::string());
        esent[i].setText(c ? shown(esente(linea)) : std::string());
    }
    caricamento_ = 0;
    mostratotali();
}

void Ambftea::mostratotali()
{
    double t[3] = {0, 0, 0};
    for (int linea = 1; linea <= lineeIva; ++linea) {
        t[0] += imponibile(linea);
        t[1] += imposta(linea);
        t[2] += esente(linea);
    }
    const amb::printing::Settings& s = program_.settings();
    for (int i = 0; i < 3; ++i)
        total[i].setCaption(amb::printing::formimporto(s, t[i]));
    total[3].setCaption(amb::printing::formimporto(s, t[0] + t[1] + t[2]));
}

void Ambftea::impon_Change(int index)
{
    const int linea = VScroll1.value() + index;
    if (caricamento_ == 1 || linea > lineeIva)
        return;
    // Typed the Italian way ("12,50") or with a point.
    imponibile(linea) = amb::archives::valvirgola(impon[index].text());
    imposta(linea) =
        amb::printing::calcpercsup(program_.settings(), imponibile(linea), aliquota(linea));
    caricamento_ = 1;
    ivai[index].setText(imposta(linea) == 0 ? std::string()
                                            : amb::archives::cellNumber(imposta(linea)));
    caricamento_ = 0;
    mostratotali();
}

void Ambftea::ivai_Change(int index)
{
    const int linea = VScroll1.value() + index;
    if (caricamento_ == 1 || linea > lineeIva)
        return;
    imposta(linea) = amb::archives::valvirgola(ivai[index].text());
    mostratotali();
}

void Ambftea::esent_Change(int index)
{
    const int linea = VScroll1.value() + index;
    if (caricamento_ == 1 || linea > lineeIva)
        return;
    esente(linea) = amb::archives::valvirgola(esent[index].text());
    mostratotali();
}

void Ambftea::text3_Change(int index)
{
    if (caricamento_ == 1 || index != 2)
        return;
    // A valid registration date becomes the working date.
    const std::string testo = vb::trim(text3[2].text());
    const vb::Date data = vb::Date::parse(testo);
    if (!data.isEmpty())
        program_.datalavoro = data.format();
}

void Ambftea::bottone_Click(int index)
{
    switch (index) {
    case 0:
        app().setMousePointer(forms::MousePointer::Default);
        unload();
        program_.fatturacaricata = 0;
        program_.ambftr().show();
        break;
    case 1:
    case 4:
        amb::program::nonDisponibile(app());
        program_.aggiornaelenco = 1;
        break;
    case 3:
        program_.modifica = 1;
        program_.ambftem().mostra();
        break;
    case 5:
        program_.ordinescelto = 0;
        program_.modifica = 1;
        program_.ambftex().numfat.setCaption(vb::trim(vb::str(static_cast<double>(fattura_.link))));
        program_.ambftex().apri();
        break;
    default:
        break;
    }
}

} // namespace ambftr
