#include "sales/ambrfe/ambftea.h"

#include "common/archives/code_tables.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/invoice_store.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/program.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ambrfe {

using amb::records::CounterSlot;
using amb::records::RecFattura;
using forms::MsgIcon;
using forms::MsgStyle;

namespace {

// The amount of a box: its leading number, with a point or a comma before the decimals.
double importo(const forms::TextBox& box)
{
    return amb::archives::valvirgola(box.text());
}

// An amount as the editable boxes show it: the shortest decimal text, empty for 0.
std::string casella(double v)
{
    return v == 0 ? std::string() : vb::trim(vb::str(v));
}

} // namespace

std::string nomeRigheVecchio(const RecFattura& ricevuta)
{
    const std::string anno = vb::left(ricevuta.dataemissione, 4);
    return "rfs" + vb::trim(vb::str(std::floor(vb::val(ricevuta.numero)))) + ".a" +
           (anno.size() == 4 ? anno.substr(2) : std::string("00"));
}

amb::archives::MovementDocument documentoMovimenti(const RecFattura& ricevuta,
                                                   const amb::archives::GoodsRows& righe)
{
    amb::archives::MovementDocument d;
    d.marcatempo = ricevuta.marcatempo;
    // Line 2 of the rows file: 1 a receipt that takes goods back.
    d.notaCredito = righe.testata.size() > 1 && vb::val(righe.testata[1]) == 1;
    d.data = ricevuta.dataregistrazione;
    d.documento = vb::left("RF " + vb::trim(ricevuta.numero), 12);
    d.cliente = ricevuta.numcli;
    d.descrizione = "Scarico per vendita";
    d.progressivi = 1;
    return d;
}

std::vector<amb::archives::RowMovement> righeMovimenti(const amb::printing::Settings& settings,
                                                       const amb::archives::CodeTables& tabelle,
                                                       const amb::archives::GoodsRows& righe)
{
    const bool scorporo = righe.testata.size() >= amb::archives::receiptScorporoLine &&
                          vb::val(righe.testata[amb::archives::receiptScorporoLine - 1]) == 1;
    std::vector<amb::archives::RowMovement> out;
    for (const auto& riga : righe.righe) {
        const auto articolo = static_cast<int16_t>(vb::val(riga[0]));
        // A row taken from another document (a reference) moved its stock there.
        if (articolo <= 0 || vb::val(riga[1]) != 0)
            continue;
        // The file's exemptions 9 to 16 are the rows' 13 to 20, which take no VAT off.
        const int codice = amb::archives::receiptRowVat(static_cast<int>(vb::val(riga[7])));
        const double aliquota =
            codice >= 1 && codice <= righeIva ? vb::val(tabelle.vatCodeIssued(codice).iva) : 0;
        const double netto = amb::invoices::prezzoMovimento(
            settings, amb::archives::valvirgola(riga[9]), vb::val(riga[5]), vb::val(riga[6]),
            scorporo, codice, aliquota);
        out.push_back({articolo, amb::archives::valvirgola(riga[8]), netto});
    }
    return out;
}

Ambftea::Ambftea(Program& program)
    : forms::Form(program.app(), "ambftea", {0, 0, 14910, 8520}, "Modifica ricevuta fiscale"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const etichette[3] = {"Numero del documento", "Data di emissione",
                                             "Data di registrazione"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(etichette[i]);
    Text2[0].setMaxLength(40);
    static const char* const colonne[3] = {"Imponibile", "Imposta", "Importi in esenzione iva"};
    for (int i = 0; i < 3; ++i)
        colonna[i].setCaption(colonne[i]);
    for (int k = 0; k < righeIva; ++k) {
        impon[k].setMaxLength(10);
        ivai[k].setMaxLength(10);
        esent[k].setMaxLength(10);
    }
    for (int i = 0; i < 4; ++i) {
        total[i].setAlignment(forms::Alignment::Right);
        total[i].setForeColor(255);
        total[i].setLocked(true);
    }
    xxiva[0].setCaption("Riporta il documento nello spesometro");
    xxiva[1].setCaption("Documento relativo a noleggi o leasing");
    for (const char* veicolo :
         {"Autovettura", "Caravan", "Altri veicoli", "Unità da diporto", "Aeromobili"})
        Combo7.addItem(veicolo);
    bottone[editorEsci].setCaption("Esci");
    bottone[editorSalva].setCaption("Salva");
    bottone[editorElimina].setCaption("Elimina");
    bottone[editorCliente].setCaption("Cliente");
    bottone[editorStampa].setCaption("Stampa");
    for (int i : {2, 3})
        bottone[i].setVisible(false);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    QueryUnload = [this](bool&, forms::UnloadMode) { program_.ambfte().show(); };
    bottone.Click = [this](int i) { bottone_Click(i); };
    const auto cambia = [this](int) {
        if (caricamento_ == 0)
            totaliiva();
    };
    Combo1.Click = [this] {
        calcrate();
        dividirate();
    };
    text3.LostFocus = [this](int i) {
        if (i == 1)
            calcrate();
    };
    for (int k = 0; k < rateRicevuta; ++k) {
        rata[k].setCaption(std::to_string(k + 1) + "' rata");
        dsca[k].setMaxLength(10);
        sca[k].setMaxLength(40);
        sca[k].setAlignment(forms::Alignment::Right);
    }
    impon.Change = cambia;
    ivai.Change = cambia;
    esent.Change = cambia;
}

void Ambftea::Form_Load()
{
    centre();
    program_.caricatabelle();
    const amb::archives::CodeTables& t = program_.tabelle();
    for (int k = 0; k < righeIva; ++k) {
        iv[k].setCaption("Aliquota " + vb::trim(t.vatCodeIssued(k + 1).iva) + "%");
        es[k].setCaption(vb::trim(t.exemptionIssued(k + 1).articolo));
    }
    // Every payment mode of the tables, 1 to 60, so that a stored 31 to 60 is kept.
    Combo1.clear();
    for (int m = 1; m <= 60; ++m)
        Combo1.addItem(t.paymentTerm(m).descrizione);
}

void Ambftea::Form_Activate()
{
    if (program_.ricevutacaricata != 0)
        return;
    program_.ricevutacaricata = 1;
    letta_ = program_.files().ric.get(program_.numregistrazione);
    program_.numcliente = letta_.numcli;
    caricaricevuta();
}

void Ambftea::caricaricevuta()
{
    caricamento_ = 1;
    Text2[0].setText(vb::trim(letta_.numero));
    const vb::Date emissione = vb::Date::parseYmd(letta_.dataemissione);
    const vb::Date registrazione = vb::Date::parseYmd(letta_.dataregistrazione);
    if (emissione.isValid())
        text3[1].setValue(forms::Date::fromVb(emissione));
    if (registrazione.isValid())
        text3[2].setValue(forms::Date::fromVb(registrazione));
    for (int k = 0; k < righeIva; ++k) {
        impon[k].setText(casella(letta_.imponibile[k]));
        ivai[k].setText(casella(letta_.imposta[k]));
        esent[k].setText(casella(letta_.esente[k]));
    }
    for (int k = 0; k < rateRicevuta; ++k) {
        dsca[k].setText(vb::Date::parseStored(letta_.scadenza[k]).format());
        sca[k].setText(casella(letta_.rata[k]));
    }
    const int modo = static_cast<int>(vb::val(letta_.pagamento));
    Combo1.setListIndex(modo >= 1 && modo <= Combo1.listCount() ? modo - 1 : -1);
    xxiva[0].setValue(vb::trim(letta_.spesometro) == "1" ? 1 : 0);
    const int veicolo = static_cast<int>(vb::val(letta_.leasing));
    xxiva[1].setValue(veicolo >= 1 && veicolo <= 5 ? 1 : 0);
    Combo7.setListIndex(veicolo >= 1 && veicolo <= 5 ? veicolo - 1 : -1);
    // The to-be-invoiced mark is the Integer at 350, the paid mark the one at 354.
    pga.setValue(letta_.saldata == 1 ? 1 : 0);
    fattu.setValue(letta_.notacredito == 1 ? 1 : 0);
    // The totals shown while loading: the stored instalments stay as they are.
    totaliiva();
    caricamento_ = 0;
    mostracliente();
}

void Ambftea::mostracliente()
{
    const long n = program_.numcliente;
    cliente.setCaption(n > 0 ? "Cliente: " + vb::trim(program_.files().cli.get(n).ragsoc1)
                             : std::string("Cliente: nessuno"));
}

void Ambftea::totaliiva()
{
    double somma[3] = {0, 0, 0};
    for (int k = 0; k < righeIva; ++k) {
        somma[0] += importo(impon[k]);
        somma[1] += importo(ivai[k]);
        somma[2] += importo(esent[k]);
    }
    const amb::printing::Settings& s = program_.settings();
    for (int i = 0; i < 3; ++i)
        total[i].setText(amb::printing::formimporto(s, somma[i]) + " ");
    totaledocumento_ = somma[0] + somma[1] + somma[2];
    total[3].setText(amb::printing::formimporto(s, totaledocumento_) + " ");
    dividirate();
}

namespace {

// The rule of the chosen payment mode as the receipts use it: four instalments, no fixed day.
amb::archives::PaymentRule regolaRicevuta(const amb::archives::CodeTables& t, int listIndex)
{
    amb::archives::PaymentRule r = amb::invoices::regolapagamento(t, listIndex + 1);
    r.mesi[4] = 0;
    r.mesi[5] = 0;
    r.giorni = 0;
    return r;
}

} // namespace

void Ambftea::calcrate()
{
    if (caricamento_ != 0)
        return;
    const amb::archives::CodeTables& t = program_.tabelle();
    const amb::archives::PaymentRule r = regolaRicevuta(t, Combo1.listIndex());
    vb::Date documento = vb::Date::parse(text3[1].text());
    if (!documento.isValid())
        documento = vb::Date::systemToday();
    const auto date = amb::invoices::scadenze(documento, r, amb::invoices::spostamenti(t));
    for (int k = 0; k < rateRicevuta; ++k) {
        dsca[k].setText(date[static_cast<size_t>(k)].value_or(""));
        if (!date[static_cast<size_t>(k)])
            sca[k].setText("");
    }
}

void Ambftea::dividirate()
{
    if (caricamento_ != 0)
        return;
    const amb::archives::PaymentRule r = regolaRicevuta(program_.tabelle(), Combo1.listIndex());
    const auto importi = amb::invoices::rate(program_.settings(), totaledocumento_, r);
    for (int k = 0; k < rateRicevuta; ++k)
        if (importi[static_cast<size_t>(k)])
            sca[k].setText(casella(*importi[static_cast<size_t>(k)]));
}

RecFattura Ambftea::dalleCaselle() const
{
    RecFattura r = letta_;
    r.numero = Text2[0].text();
    r.dataemissione = vb::ymdFromShown(text3[1].text());
    r.dataregistrazione = vb::ymdFromShown(text3[2].text());
    for (int k = 0; k < righeIva; ++k) {
        r.imponibile[k] = importo(impon[k]);
        r.imposta[k] = importo(ivai[k]);
        r.esente[k] = importo(esent[k]);
    }
    for (int k = 0; k < rateRicevuta; ++k) {
        // Characters 1-2, 4-5 and 7-10 of the box, by position; an empty box gives blanks.
        const std::string t = vb::padRight(dsca[k].text(), 10);
        r.scadenza[k] = t.substr(0, 2) + t.substr(3, 2) + t.substr(6, 4);
        r.rata[k] = importo(sca[k]);
    }
    r.pagamento = Combo1.listIndex() < 0 ? "0" : std::to_string(Combo1.listIndex() + 1);
    r.spesometro = xxiva[0].value() == 1 ? "1" : "0";
    r.leasing = xxiva[1].value() != 1 ? "0" : std::to_string(Combo7.listIndex() + 1);
    r.saldata = pga.value() == 1 ? 1 : 0;
    r.notacredito = fattu.value() == 1 ? 1 : 0;
    r.numcli = static_cast<int16_t>(program_.numcliente);
    r.eliminata = 0;
    return r;
}

void Ambftea::bottone_Click(int index)
{
    switch (index) {
    case editorEsci:
        chiudi();
        break;
    // The register lists again at its next activation, which the unload at the end of a save
    // or a deletion brings.
    case editorSalva:
        program_.aggiornaelenco = 1;
        salvaricevutarfe();
        break;
    case editorElimina:
        program_.aggiornaelenco = 1;
        eliminaricevuta();
        break;
    case editorStampa:
        stamparicevuta();
        break;
    case editorCliente:
        program_.modifica = 1;
        program_.ambftem().show();
        break;
    default:
        break;
    }
}

void Ambftea::chiudi()
{
    unload();
}

void Ambftea::salvaricevutarfe()
{
    const auto errore = [this](const char* testo, forms::Control& focus) {
        app().msgBox(testo, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        focus.setFocus();
    };
    if (!vb::Date::parse(vb::trim(text3[1].text())).isValid())
        return errore("La data del documento non è valida", text3[1]);
    if (!vb::Date::parse(vb::trim(text3[2].text())).isValid())
        return errore("La data di registrazione del documento non è valida", text3[2]);
    for (int k = 0; k < rateRicevuta; ++k)
        if (!vb::Date::parse(vb::trim(dsca[k].text())).isValid() && importo(sca[k]) != 0)
            return errore("Una o più date di scadenza non sono valide", dsca[k]);
    RfeFiles& f = program_.files();
    app().setMousePointer(forms::MousePointer::Hourglass);
    const RecFattura nuova = dalleCaselle();
    const vb::RecordSave<RecFattura> fatto =
        vb::saveChanges(f.ric, program_.numregistrazione, letta_, nuova);
    app().setMousePointer(forms::MousePointer::Default);
    if (fatto.status == vb::SaveStatus::Conflict) {
        app().msgBox("La ricevuta è stata modificata da un altro programma: riaprirla prima di "
                     "salvarla.",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    if (fatto.status == vb::SaveStatus::Failed) {
        forms::showFileError(app(), program_.err(), f.ric.path());
        return;
    }
    letta_ = fatto.written;
    if (!f.tot.update(CounterSlot::RicevuteFiscali, [](amb::records::RecContatore& c) {
            c.changed = 1;
            return true;
        })) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    // The rows file takes the customer, number and dates the receipt now has; a failure stops
    // before the movements.
    if (!scrivirigherfe())
        return;
    if (letta_.marcatempo != 0 && f.tot.read(CounterSlot::MovimentiMagazzino).count > 0 &&
        app().msgBox("Desideri aggiornare anche gli eventuali movimento di magazzino?",
                     MsgStyle::YesNo | MsgIcon::Question,
                     "Modifica fattura") == forms::MsgResult::Yes)
        rifaimovimenti();
    chiudi();
}

bool Ambftea::scrivirigherfe()
{
    if (letta_.link == 0)
        return true;
    amb::archives::GoodsRows righe;
    if (!leggirighe(righe))
        return false;
    const std::string path = program_.companyFile(
        amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, letta_.link));
    // Every value as read, the customer (line 1), the number and the dates (lines 13 to 15) as
    // the receipt now has them.
    righe.testata.resize(amb::archives::receiptHeaderLines);
    righe.testata[0] = std::to_string(program_.numcliente);
    righe.testata[12] = Text2[0].text();
    righe.testata[13] = text3[1].text();
    righe.testata[14] = text3[2].text();
    vb::Err err;
    if (amb::archives::writeGoodsRows(err, path, amb::archives::GoodsKind::Receipt, righe))
        return true;
    forms::showFileError(app(), err, path);
    return false;
}

bool Ambftea::leggirighe(amb::archives::GoodsRows& righe)
{
    if (letta_.link == 0)
        return true;
    const std::string path = program_.companyFile(
        amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, letta_.link));
    vb::Err err;
    std::optional<amb::archives::GoodsRows> lette =
        amb::archives::readGoodsRows(err, path, amb::archives::GoodsKind::Receipt);
    if (!lette) {
        // The older name: "rfs" + the receipt's number + ".a" + the year's last two digits.
        vb::Err e2;
        lette = amb::archives::readGoodsRows(e2, program_.companyFile(nomeRigheVecchio(letta_)),
                                             amb::archives::GoodsKind::Receipt);
        // Neither opens: the message names the file of the receipt's link.
        if (lette)
            err.clear();
        else
            e2.clear();
    }
    if (!lette) {
        forms::showFileError(app(), err, path);
        return false;
    }
    righe = std::move(*lette);
    return true;
}

void Ambftea::rifaimovimenti()
{
    RfeFiles& f = program_.files();
    // Without its rows the receipt's movements would be cancelled and none posted.
    amb::archives::GoodsRows righe;
    if (!leggirighe(righe))
        return;
    const amb::archives::MovementsResult fatto = amb::archives::rifaiMovimenti(
        f.tot, f.mag, f.art, documentoMovimenti(letta_, righe),
        righeMovimenti(program_.settings(), program_.tabelle(), righe));
    if (!fatto)
        app().msgBox(fatto.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambftea::eliminaricevuta()
{
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione ricevuta fiscale") != forms::MsgResult::Yes)
        return;
    RfeFiles& f = program_.files();
    RecFattura eliminata = letta_;
    eliminata.eliminata = 1;
    const vb::RecordSave<RecFattura> fatto =
        vb::saveChanges(f.ric, program_.numregistrazione, letta_, eliminata);
    if (fatto.status != vb::SaveStatus::Written) {
        if (fatto.status == vb::SaveStatus::Failed)
            forms::showFileError(app(), program_.err(), f.ric.path());
        else
            app().msgBox("La ricevuta è stata modificata da un altro programma: riaprirla prima "
                         "di eliminarla.",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    const RecFattura ricevuta = fatto.written;
    if (!f.tot.update(CounterSlot::RicevuteFiscali, [](amb::records::RecContatore& c) {
            c.changed = 1;
            c.deleted = 1;
            return true;
        })) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    // From here on the receipt is deleted.
    if (ricevuta.marcatempo != 0 && f.tot.read(CounterSlot::MovimentiMagazzino).count > 0 &&
        app().msgBox("Desideri eliminare anche gli eventuali movimento di magazzino?",
                     MsgStyle::YesNo | MsgIcon::Question,
                     "Eliminazione ricevuta fiscale") == forms::MsgResult::Yes) {
        const amb::archives::MovementsResult annullati =
            amb::archives::annullaMovimenti(f.tot, f.mag, f.art, ricevuta.marcatempo, true);
        if (!annullati) {
            app().msgBox(annullati.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
            return;
        }
    }
    if (ricevuta.link != 0) {
        // A receipt may have no rows file: its absence is no failure.
        const std::string righe = program_.companyFile(
            amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, ricevuta.link));
        vb::Err err;
        if (vb::fileExists(righe) && !vb::deleteFile(err, righe)) {
            forms::showFileError(app(), err, righe);
            return;
        }
    }
    chiudi();
}

} // namespace ambrfe
