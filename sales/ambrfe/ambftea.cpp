#include "sales/ambrfe/ambftea.h"

#include "common/ambinc/date_boxes.h"
#include "common/archives/code_tables.h"
#include "common/archives/locked_save.h"
#include "common/archives/rows_file.h"
#include "common/archives/warehouse_movements.h"
#include "common/archives/write_guard.h"
#include "common/docedit/window_behaviour.h"
#include "common/invoices/due_dates.h"
#include "common/invoices/invoice_store.h"
#include "common/printing/number_format.h"
#include "common/records/invoice.h"
#include "common/report/document_pdf.h"
#include "platform/forms/application.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/file_error.h"
#include "platform/forms/pressed_look.h"
#include "platform/forms/record_read.h"
#include "platform/forms/typed_work.h"
#include "platform/vb/date.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/record_save.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"
#include "sales/ambrfe/ambfte.h"
#include "sales/ambrfe/ambftem.h"
#include "sales/ambrfe/ambftex.h"
#include "sales/ambrfe/program.h"

#include <algorithm>
#include <cmath>
#include <functional>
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

// Rows as a new document has them, written over `doc`: its rows keep their room.
void svuota(amb::archives::ReceiptRows& doc)
{
    std::vector<amb::archives::ReceiptRow> righe = std::move(doc.righe);
    doc = amb::archives::ReceiptRows();
    for (amb::archives::ReceiptRow& r : righe)
        r = amb::archives::ReceiptRow();
    righe.resize(amb::archives::goodsRowCount);
    doc.righe = std::move(righe);
}

constexpr const char* nonMemorizzate = ": le modifiche non sono state memorizzate";

// Whether the rows `scrivere` bill what `fatturate` bill: row by row the same article,
// description, unit, discounts, VAT code, quantity and price (the codes beside the article and a
// reference bill nothing), the prices alike with or without VAT.
bool stesseMerci(const amb::archives::ReceiptRows& fatturate,
                 const amb::archives::ReceiptRows& scrivere)
{
    if (fatturate.scorporo != scrivere.scorporo)
        return false;
    const amb::archives::ReceiptRow vuota;
    const size_t righe = std::max(fatturate.righe.size(), scrivere.righe.size());
    for (size_t r = 0; r < righe; ++r) {
        const amb::archives::ReceiptRow& a =
            r < fatturate.righe.size() ? fatturate.righe[r] : vuota;
        const amb::archives::ReceiptRow& b = r < scrivere.righe.size() ? scrivere.righe[r] : vuota;
        if (a.numart != b.numart || a.descrizione != b.descrizione || a.um != b.um ||
            a.sconto1 != b.sconto1 || a.sconto2 != b.sconto2 || a.iva != b.iva ||
            a.quantita != b.quantita || a.prezzo != b.prezzo)
            return false;
    }
    return true;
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
                                                   const amb::archives::ReceiptRows& righe)
{
    amb::archives::MovementDocument d;
    d.marcatempo = ricevuta.marcatempo;
    // Line 2 of the rows file: 1 a receipt that takes goods back.
    d.notaCredito = righe.tipodoc == 1;
    d.data = ricevuta.dataregistrazione;
    d.documento = vb::left("RF " + vb::trim(ricevuta.numero), 12);
    d.cliente = ricevuta.numcli;
    d.descrizione = "Scarico per vendita";
    d.progressivi = 1;
    return d;
}

std::vector<amb::archives::RowMovement> righeMovimenti(const amb::printing::Settings& settings,
                                                       const amb::archives::CodeTables& tabelle,
                                                       const amb::archives::ReceiptRows& righe)
{
    std::vector<amb::archives::RowMovement> out;
    for (const amb::archives::ReceiptRow& riga : righe.righe) {
        const auto articolo = static_cast<int16_t>(riga.numart);
        // A row taken from another document (a reference) moved its stock there.
        if (articolo <= 0 || vb::val(riga.riferimento) != 0)
            continue;
        // The exemptions (the rows' 13 to 20) take no VAT off.
        const int codice = riga.iva;
        const double aliquota =
            codice >= 1 && codice <= righeIva ? vb::val(tabelle.vatCodeIssued(codice).iva) : 0;
        const double netto = amb::invoices::prezzoMovimento(
            settings, riga.prezzo, riga.sconto1, riga.sconto2, righe.scorporo, codice, aliquota);
        out.push_back({articolo, riga.quantita, netto});
    }
    return out;
}

amb::archives::ReceiptRows unisciRighe(const amb::archives::ReceiptRows& lette,
                                       const amb::archives::ReceiptRows& nuove,
                                       const amb::archives::ReceiptRows& ora)
{
    amb::archives::ReceiptRows out = ora;
    const auto prendi = [](auto& dove, const auto& letto, const auto& nuovo) {
        if (!(nuovo == letto))
            dove = nuovo;
    };
    prendi(out.numcliente, lette.numcliente, nuove.numcliente);
    prendi(out.tipodoc, lette.tipodoc, nuove.tipodoc);
    for (size_t i = 0; i < out.spedizione.size(); ++i)
        prendi(out.spedizione[i], lette.spedizione[i], nuove.spedizione[i]);
    prendi(out.causale, lette.causale, nuove.causale);
    prendi(out.aspetto, lette.aspetto, nuove.aspetto);
    prendi(out.sped, lette.sped, nuove.sped);
    prendi(out.scorporo, lette.scorporo, nuove.scorporo);
    prendi(out.numero, lette.numero, nuove.numero);
    prendi(out.dataemissione, lette.dataemissione, nuove.dataemissione);
    prendi(out.dataregistrazione, lette.dataregistrazione, nuove.dataregistrazione);
    const size_t n = static_cast<size_t>(amb::archives::goodsRowCount);
    out.righe.resize(n);
    const amb::archives::ReceiptRow vuota;
    const auto riga = [&](const amb::archives::ReceiptRows& d, size_t r) -> const auto&
    {
        return r < d.righe.size() ? d.righe[r] : vuota;
    };
    for (size_t r = 0; r < n; ++r)
        prendi(out.righe[r], riga(lette, r), riga(nuove, r));
    return out;
}

Ambftea::Ambftea(Program& program)
    : forms::Form(program.app(), "ambftea", {0, 0, 14910, 8520},
                  "Modifica dati ricevuta fiscale emessa"),
      program_(program)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    static const char* const etichette[3] = {"Numero del documento", "Data di emissione",
                                             "Data di registrazione"};
    for (int i = 0; i < 3; ++i)
        etichetta[i].setCaption(etichette[i]);
    // The number goes into the invoice's number field through the header's boxes: bound for
    // its length alone.
    (void)forms::bind<&amb::records::RecFattura::numero>(Text2[0]);
    // There is no date 0.
    text3[0].setVisible(false);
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
    bottone[editorRighe].setCaption("Righe");
    // There is no button 3.
    bottone[3].setVisible(false);
    forms::pressedLook(bottone, 8010, 8030);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // The close box asks before it drops a change typed into the receipt and not saved.
    forms::closeBoxAsks(
        *this, [this] { return vb::encodeRecord(dalleCaselle()) != aperta_; },
        [this] { program_.ambfte().show(); });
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
    colonnaRate[0].setCaption("Data scadenza");
    colonnaRate[1].setCaption("Importo");
    for (int k = 0; k < rateRicevuta; ++k) {
        rata[k].setCaption(std::to_string(k + 1) + "' rata");
        dsca[k].setMaxLength(10);
        sca[k].setMaxLength(40);
        sca[k].setAlignment(forms::Alignment::Right);
    }
    impon.Change = [this](int i) { impon_Change(i); };
    ivai.Change = cambia;
    esent.Change = cambia;
    // The calendar beside each due date: a picked day is written into the box, the box's date
    // shows in the calendar; Enter in a due date moves to its amount.
    amb::ambinc::collegadate(dsca, ddsca, program_.install(), &sca, false);
    postael.setVisible(false);
    tasti();
}

void Ambftea::tasti()
{
    using amb::docedit::enterTo;
    amb::docedit::enterAcrossVatLines(impon, ivai, esent, righeIva, dsca[0]);
    sca.KeyPress = [this](int i, int& k) {
        if (i + 1 < rateRicevuta)
            enterTo(dsca[i + 1], k);
        else if (k == forms::Key::Enter)
            k = 0;
    };
    Text2.KeyPress = [](int, int& k) {
        if (k == forms::Key::Enter)
            k = 0;
    };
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
    // Payment modes 1 to 30, empty ones included: list position p is mode p + 1.
    Combo1.clear();
    for (int m = 1; m <= modiPagamento; ++m)
        Combo1.addItem(t.paymentTerm(m).descrizione);
}

void Ambftea::Form_Activate()
{
    if (program_.ricevutacaricata != 0)
        return;
    program_.ricevutacaricata = 1;
    // A receipt that cannot be read is said naming its file and not shown: back to the register
    // (its save would write the empty one back).
    if (!forms::readRecord(app(), program_.files().ric, program_.numregistrazione, letta_)) {
        program_.ricevutacaricata = 0;
        unload();
        return;
    }
    program_.numcliente = letta_.numcli;
    setCaption("Modifica dati ricevuta fiscale emessa");
    caricaricevuta();
    // What the boxes give before the rows file puts its customer, number and dates: those,
    // when they differ from the record's, are saved as the person's own.
    mostrata_ = dalleCaselle();
    // A VAT the fill computed over a stored 0 is shown and saved.
    for (int k = 0; k < righeIva; ++k)
        if (letta_.imposta[static_cast<size_t>(k)] == 0)
            mostrata_.imposta[static_cast<size_t>(k)] = 0;
    // A customer that cannot be read is said naming its file: nothing is shown for it.
    amb::records::RecCliente c;
    if (!leggicliente(c)) {
        program_.ricevutacaricata = 0;
        unload();
        return;
    }
    postael.setVisible(true);
    // Ticked for a customer who takes documents by mail, unless the receipts' PDF settings
    // mail nothing.
    const int voce = static_cast<int>(amb::archives::PdfKind::RicevuteFiscali);
    const bool posta = amb::report::postaelIniziale(c.postael, impostazionipdf_.element(voce, 1));
    postael.setValue(posta ? forms::CheckBox::Checked : forms::CheckBox::Unchecked);
    if (!leggedoc(c)) {
        program_.ricevutacaricata = 0;
        unload();
        return;
    }
    aperta_ = vb::encodeRecord(dalleCaselle());
    Text2[0].setFocus();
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
    // The first due date always, the others when they hold a number above 0.
    for (int k = 0; k < rateRicevuta; ++k) {
        const std::string& scadenza = letta_.scadenza[static_cast<size_t>(k)];
        dsca[k].setText(k == 0 || vb::val(scadenza) > 0 ? vb::Date::parseStored(scadenza).format()
                                                        : std::string());
    }
    // Each taxable amount proposes its line's VAT; a stored VAT other than 0 replaces it.
    for (int k = 0; k < righeIva; ++k)
        impon[k].setText(casella(letta_.imponibile[static_cast<size_t>(k)]));
    for (int k = 0; k < righeIva; ++k)
        if (letta_.imposta[static_cast<size_t>(k)] != 0)
            ivai[k].setText(casella(letta_.imposta[static_cast<size_t>(k)]));
    for (int k = 0; k < righeIva; ++k)
        esent[k].setText(casella(letta_.esente[static_cast<size_t>(k)]));
    for (int k = 0; k < rateRicevuta; ++k)
        sca[k].setText(casella(letta_.rata[static_cast<size_t>(k)]));
    pga.setValue(letta_.saldata == 1 ? 1 : 0);
    // The to-be-invoiced mark is the Integer at 350.
    fattu.setValue(letta_.notacredito == 1 ? 1 : 0);
    // A mode that is none of 1 to 30 (0, 31, blank, letters) shows as mode 1.
    const int modo = static_cast<int>(vb::val(letta_.pagamento));
    Combo1.setListIndex(modo >= 1 && modo <= Combo1.listCount() ? modo - 1 : 0);
    // Reported unless the mark is "0": a blank mark of older files counts as reported.
    xxiva[0].setValue(letta_.spesometro == "0" ? 0 : 1);
    const int veicolo = static_cast<int>(vb::val(letta_.leasing));
    xxiva[1].setValue(veicolo >= 1 && veicolo <= 5 ? 1 : 0);
    Combo7.setListIndex(veicolo >= 1 && veicolo <= 5 ? veicolo - 1 : 0);
    // The totals shown while loading: the stored instalments stay as they are.
    totaliiva();
    caricamento_ = 0;
    impostazionipdf_ = amb::archives::PdfSettings::read(program_.install(), program_.codazienda);
}

void Ambftea::impon_Change(int i)
{
    const double aliquota = vb::val(program_.tabelle().vatCodeIssued(i + 1).iva);
    const double iva = amb::printing::calcpercsup(program_.settings(), importo(impon[i]), aliquota);
    ivai[i].setText(vb::trim(vb::str(iva)));
    totaliiva();
}

bool Ambftea::leggicliente(amb::records::RecCliente& c)
{
    c = {};
    const long n = program_.numcliente;
    return n < 1 || forms::readRecord(app(), program_.files().cli, n, c);
}

bool Ambftea::leggedoc(const amb::records::RecCliente& letto)
{
    const long numeroLetto = program_.numcliente;
    link_ = letta_.link;
    program_.righeconfermate = false;
    // The rows go to the program's copy, emptied first with its room kept.
    amb::archives::ReceiptRows& doc = program_.ddd;
    svuota(doc);
    righelette_ = letta_.link == 0 || leggirighe(doc);
    if (righelette_) {
        // The rows file's customer is the receipt's; its number and dates the editor's boxes.
        if (letta_.link != 0 && doc.numcliente > 0)
            program_.numcliente = static_cast<long>(doc.numcliente);
        caricamento_ = 1;
        Text2[0].setText(vb::trim(doc.numero).empty() ? Text2[0].text() : doc.numero);
        for (int i : {1, 2}) {
            const vb::Date d = vb::Date::parse(i == 1 ? doc.dataemissione : doc.dataregistrazione);
            if (d.isValid())
                text3[i].setValue(forms::Date::fromVb(d));
        }
        caricamento_ = 0;
    }
    // The editor keeps the rows as read, which the save merges with the rows file as it finds
    // it then.
    lette_ = doc;
    amb::records::RecCliente cliente;
    const amb::records::RecCliente* c = &letto;
    if (program_.numcliente != numeroLetto) {
        if (!leggicliente(cliente))
            return false;
        c = &cliente;
    }
    program_.ambftem().mostraricevuta(program_.numcliente, *c, doc);
    mostracliente(*c);
    return true;
}

void Ambftea::mostracliente(const amb::records::RecCliente& c)
{
    cliente.setCaption(program_.numcliente > 0 ? "Cliente: " + vb::trim(c.ragsoc1)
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
    // A reported receipt keeps the mark it had, a blank one included.
    r.spesometro = xxiva[0].value() != 1 ? "0" : letta_.spesometro == "0" ? "1" : letta_.spesometro;
    r.leasing = xxiva[1].value() != 1 ? "0" : std::to_string(Combo7.listIndex() + 1);
    r.saldata = pga.value() == 1 ? 1 : 0;
    r.notacredito = fattu.value() == 1 ? 1 : 0;
    r.numcli = static_cast<int16_t>(program_.numcliente);
    r.eliminata = 0;
    return r;
}

RecFattura Ambftea::daSalvare() const
{
    return vb::changedFieldsOver(letta_, mostrata_, dalleCaselle());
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
    case editorRighe:
        // Rows typed into a receipt without rows file take a link at the save.
        if (link_ == 0)
            link_ = -1;
        program_.ambftex().numfat.setCaption(vb::trim(vb::str(vb::val(Text2[0].text()))));
        program_.ambftex().show();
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
    app().setMousePointer(forms::MousePointer::Hourglass);
    const bool fatto = salva();
    app().setMousePointer(forms::MousePointer::Default);
    if (!fatto)
        return;
    RfeFiles& f = program_.files();
    const std::optional<bool> conMovimenti =
        letta_.marcatempo != 0
            ? amb::archives::slotHasRecords(f.tot, CounterSlot::MovimentiMagazzino)
            : false;
    if (!conMovimenti) {
        // The receipt is stored; its movements are left as they were, and said so.
        f.tot.err().dismiss("said by the message, naming the file");
        app().msgBox("Impossibile leggere il file " + f.tot.path() +
                         ": i movimenti di magazzino della ricevuta non sono stati aggiornati",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
    } else if (*conMovimenti &&
               app().msgBox("Desideri aggiornare anche gli eventuali movimento di magazzino?",
                            MsgStyle::YesNo | MsgIcon::Question,
                            "Modifica fattura") == forms::MsgResult::Yes) {
        rifaimovimenti();
    }
    chiudi();
}

amb::archives::ReceiptRows Ambftea::righeDalleCaselle() const
{
    amb::archives::ReceiptRows doc = program_.ddd;
    doc.numcliente = static_cast<double>(program_.numcliente);
    program_.ambftem().trasporto(doc);
    doc.numero = Text2[0].text();
    doc.dataemissione = text3[1].text();
    doc.dataregistrazione = text3[2].text();
    doc.righe.resize(amb::archives::goodsRowCount);
    return doc;
}

bool Ambftea::salva()
{
    RfeFiles& f = program_.files();
    const auto percorso = [this](float link) {
        return program_.companyFile(
            amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, link));
    };
    // Rows typed into a receipt without rows file: the next serial of slot 8 whose file does
    // not exist becomes its link.
    const bool nuovo = link_ == -1;
    if (nuovo) {
        float dato = 0;
        if (!f.tot.update(CounterSlot::RicevuteFiscali, [&](amb::records::RecContatore& c) {
                float s = c.serial;
                do
                    s = amb::archives::nextSerial(s);
                while (vb::fileExists(percorso(s)));
                c.serial = dato = s;
                return true;
            })) {
            forms::showFileError(app(), f.tot.err(), f.tot.path());
            return false;
        }
        link_ = dato;
    }
    amb::archives::WriteGuard guard;
    const auto fallito = [&](const std::string& file) {
        program_.err().dismiss("said by fallito, naming the file");
        f.tot.err().dismiss("said by fallito, naming the file");
        app().msgBox(guard.undo("Impossibile scrivere il file " + file +
                                ": la ricevuta non è stata modificata"),
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    };
    RecFattura nuova = daSalvare();
    nuova.link = link_;
    const std::string path = link_ != 0 ? percorso(link_) : std::string();
    const std::string numero = vb::trim(letta_.numero);
    // The rows file is read again and written under the receipt's lock, after the record read
    // there allows the save: an invoice marks the receipt invoiced under that lock after reading
    // the rows file there, so it bills the rows the receipt holds, and a receipt it invoiced
    // since the opening keeps the rows it was invoiced with.
    amb::archives::ReceiptRows scrivere;
    bool righeFallite = false;
    const auto rifiuto = [&](const RecFattura& attuale) -> std::optional<std::string> {
        if (link_ == 0)
            return std::nullopt;
        // The rows file as it is now, with the lines the windows changed since the opening put
        // over it; one that cannot be read is written whole only when its rows were typed here
        // or the link is new (no file yet: the rows are the windows' own).
        amb::archives::ReceiptRows ora;
        ora.righe.resize(amb::archives::goodsRowCount);
        const bool letta = !nuovo && leggirighe(ora);
        const amb::archives::ReceiptRows nuove = righeDalleCaselle();
        const bool unite = letta && righelette_;
        if (!nuovo && !unite && !program_.righeconfermate) {
            righeFallite = true;
            return std::string();
        }
        scrivere = unite ? unisciRighe(lette_, nuove, ora) : nuove;
        // Another desk invoiced the receipt since the opening: its goods stay those billed.
        if (letta_.notacredito == 1 && attuale.notacredito == 0) {
            if (!nuovo && !letta)
                return "Impossibile leggere il file " + path +
                       " delle righe della ricevuta fiscale n. " + numero +
                       ", fatturata da un'altra postazione" + nonMemorizzate;
            if (!stesseMerci(ora, scrivere))
                return "La ricevuta fiscale n. " + numero +
                       " è stata fatturata da un'altra postazione con le righe che aveva" +
                       nonMemorizzate;
        }
        return std::nullopt;
    };
    const auto scrivirighe = [&] {
        if (link_ == 0)
            return true;
        vb::Err err;
        if (guard.writeFile(path,
                            amb::archives::rowsFileLimit(
                                amb::archives::goodsFileLines(amb::archives::GoodsKind::Receipt)),
                            [&] { return amb::archives::writeReceiptRows(err, path, scrivere); }))
            return true;
        err.dismiss("said by fallito, naming the file");
        righeFallite = true;
        return false;
    };
    std::string motivo;
    const vb::SaveStatus scritta = amb::archives::salvasottolock(
        f.ric, guard, program_.numregistrazione, letta_, nuova, rifiuto,
        "La ricevuta è stata modificata da un altro programma: riaprirla prima di salvarla.",
        motivo, scrivirighe);
    if (righeFallite)
        return fallito(path);
    if (scritta == vb::SaveStatus::Conflict) {
        guard.commit();
        app().msgBox(motivo, MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    if (scritta == vb::SaveStatus::Failed)
        return fallito(f.ric.path());
    if (link_ != 0)
        program_.ddd = scrivere;
    if (!f.tot.update(CounterSlot::RicevuteFiscali, [](amb::records::RecContatore& c) {
            c.changed = 1;
            return true;
        }))
        return fallito(f.tot.path());
    guard.commit();
    letta_ = nuova;
    return true;
}

bool Ambftea::leggirighe(amb::archives::ReceiptRows& righe)
{
    const std::string path = program_.companyFile(
        amb::archives::goodsFileName(amb::archives::GoodsKind::Receipt, letta_.link));
    vb::Err err;
    std::optional<amb::archives::ReceiptRows> lette = amb::archives::readReceiptRows(err, path);
    // The older name, looked for only when the file is missing under the link's: "rfs" + the
    // receipt's number + ".a" + the year's last two digits.
    vb::clearIfMissing(err);
    if (!lette && !err)
        lette = amb::archives::readReceiptRows(err, program_.companyFile(nomeRigheVecchio(letta_)));
    if (err)
        err.dismiss(
            "rows that cannot be read are not written over: the save says it, naming the file");
    if (!lette)
        return false;
    righe = std::move(*lette);
    return true;
}

void Ambftea::rifaimovimenti()
{
    RfeFiles& f = program_.files();
    // Without its rows the receipt's movements would be cancelled and none posted.
    if (!righelette_ && !program_.righeconfermate) {
        app().msgBox("Le righe della ricevuta non sono state lette: i movimenti di magazzino "
                     "non sono stati aggiornati",
                     MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return;
    }
    const amb::archives::ReceiptRows& righe = program_.ddd;
    const amb::archives::MovementsResult fatto = amb::archives::rifaiMovimenti(
        f.tot, f.mag, f.art, documentoMovimenti(letta_, righe),
        righeMovimenti(program_.settings(), program_.tabelle(), righe));
    if (!fatto)
        app().msgBox(fatto.message(), MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
}

void Ambftea::eliminaricevuta()
{
    const char* const titolo = "Eliminazione ricevuta fiscale";
    if (app().msgBox("Sei proprio sicuro?", MsgStyle::YesNo | MsgIcon::Question, titolo) !=
        forms::MsgResult::Yes)
        return;
    RfeFiles& f = program_.files();
    // The question comes before the first write: the sale goes with the deletion's mark as one
    // save, so that no crash leaves a deleted receipt whose goods stay issued.
    const std::optional<bool> conMovimenti =
        letta_.marcatempo != 0
            ? amb::archives::slotHasRecords(f.tot, CounterSlot::MovimentiMagazzino)
            : false;
    if (!conMovimenti) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    const bool movimenti =
        *conMovimenti &&
        app().msgBox("Desideri eliminare anche gli eventuali movimento di magazzino?",
                     MsgStyle::YesNo | MsgIcon::Question, titolo) == forms::MsgResult::Yes;
    // The slot's flags first: set over a receipt still in force they only ask for a re-sort.
    if (!f.tot.update(CounterSlot::RicevuteFiscali, [](amb::records::RecContatore& c) {
            c.changed = 1;
            c.deleted = 1;
            return true;
        })) {
        forms::showFileError(app(), f.tot.err(), f.tot.path());
        return;
    }
    RecFattura eliminata = letta_;
    eliminata.eliminata = 1;
    const long n = program_.numregistrazione;
    vb::SaveStatus stato = vb::SaveStatus::Failed;
    RecFattura ricevuta;
    std::string fallito;
    const auto marca = [&](std::string& failed) {
        const vb::RecordSave<RecFattura> fatto = vb::saveChanges(f.ric, n, letta_, eliminata);
        stato = fatto.status;
        if (stato != vb::SaveStatus::Written) {
            failed = f.ric.path();
            return false;
        }
        ricevuta = fatto.written;
        return true;
    };
    const bool fatto = movimenti
                           ? amb::invoices::eliminaConScarichi(f.tot, f.mag, f.art, f.ric.file(), n,
                                                               letta_.marcatempo, marca, fallito)
                           : marca(fallito);
    if (!fatto) {
        if (stato == vb::SaveStatus::Conflict)
            app().msgBox("La ricevuta è stata modificata da un altro programma: riaprirla prima "
                         "di eliminarla.",
                         MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        else
            forms::showFileError(app(), program_.err(), fallito.empty() ? f.ric.path() : fallito);
        return;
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
