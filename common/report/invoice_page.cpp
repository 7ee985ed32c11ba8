/*
 * Works out the totals, field texts and row cells of an invoice, credit note or fiscal receipt and
 * hands them as callbacks to stampapagine, which produces the pages. The printout and the warning
 * about unlisted codes start from the same pass over riepiva, so the lines printed and the codes
 * reported missing agree. The withholding is only read while printing, so ritenuta and
 * aliquotaRitenuta have to be filled beforehand, as calcolaRitenuta does. stamparicevuta wraps the
 * printing of a receipt: questions first, then the print file is taken, then the pages are
 * printed.
 */
#include "common/report/invoice_page.h"

#include "common/report/document_print.h"
#include "common/printing/number_format.h"
#include "common/report/document_page.h"
#include "common/report/print_file.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <utility>

namespace amb::report {

namespace {

using printing::arrotimporto;
using printing::calcperc;
using printing::formimporto;

// Layout records of the invoice.
constexpr int inizioRighe = 85;
constexpr int fineRighe = 86;
constexpr int primaColonna = 87; // column 1; column c is record 86 + c
constexpr int primoUltimaPagina = 52;
constexpr int ultimoUltimaPagina = 82;
constexpr int ultimoCampo = 84;

// A quantity as "formnum" reads it: the decimal point it expects, every decimal kept.
std::string testoQuantita(const printing::Settings& settings, double q)
{
    return q == 0 ? std::string() : printing::formnum(settings, vb::str(q));
}

std::string sconti(int s1, int s2)
{
    if (s1 != 0 && s2 != 0)
        return std::to_string(s1) + "+" + std::to_string(s2);
    if (s1 != 0)
        return std::to_string(s1);
    if (s2 != 0)
        return std::to_string(s2);
    return {};
}

// The VAT lines (three, a receipt's four) and the three exempt lines of the summary and the
// totals: a code takes the first free line, and past them the later code replaces the one on
// the last line.
struct Totali
{
    std::array<int, lineeIvaRicevuta> lineaiva{};
    std::array<int, 3> lineaesente{};
    double totimponibile = 0;
    double totimposta = 0;
    double totesente = 0;
    int ivainuso = 0;
    int esentiinuso = 0;
};

// Puts code k on the first line still 0, or on the last line when all are taken. With three lines,
// codes 1, 2, 4, 7 and 9 end as 1, 2, 9. Zero marks a free line, so k must not be 0, and quante
// must be at least 1.
void assegna(int* linee, int quante, int k)
{
    for (int i = 0; i < quante; ++i)
        if (linee[i] == 0) {
            linee[i] = k;
            return;
        }
    linee[quante - 1] = k;
}

Totali totali(const DatiFattura& dati)
{
    Totali t;
    const int lineeiva = dati.ricevuta ? lineeIvaRicevuta : 3;
    for (int k = 1; k <= 12; ++k) {
        const auto& r = dati.riepiva[static_cast<size_t>(k)];
        // The test is against 0, not for a positive amount, so a negative taxable amount also
        // counts and takes a line. Sums and counts include codes whose line is later replaced, so
        // the totals cover codes that are not listed.
        if (r[0] != 0) {
            t.totimponibile += r[0];
            t.totimposta += r[1];
            assegna(t.lineaiva.data(), lineeiva, k);
            ++t.ivainuso;
        }
        if (r[2] != 0) {
            t.totesente += r[2];
            assegna(t.lineaesente.data(), lineeEsentiRicevuta, k);
            ++t.esentiinuso;
        }
    }
    return t;
}

} // namespace

double calcolaRitenuta(DatiFattura& dati, const printing::Settings& settings,
                       const std::array<std::string, 13>& percentuali)
{
    double aliquota = 0;
    dati.ritenuta = 0;
    for (size_t i = 1; i <= 12; ++i) {
        const double perc = vb::val(percentuali[i]);
        const double imponibile = dati.riepiva[i][0];
        // The tax adds up over the codes while the rate is overwritten: 20 percent on 1000 and
        // then 4 percent on 500 give 200 + 20 = 220 with a rate of 4. Without a matching code both
        // stay 0.
        if (perc > 0 && imponibile != 0) {
            aliquota = perc;
            dati.ritenuta += printing::calcperc(settings, imponibile, perc);
        }
    }
    dati.aliquotaRitenuta = printing::formnum(settings, vb::str(aliquota));
    return aliquota;
}

std::string ibanStampa(const records::RecCliente& c)
{
    // Each part is padded on the right to its own width, so the dots keep their places when a part
    // is short or empty.
    return vb::padRight(c.ibanpaese, 4) + "." + vb::padRight(c.cin, 1) + "." +
           vb::padRight(c.abi, 5) + "." + vb::padRight(c.cab, 5) + "." +
           vb::padRight(c.contocorrente, 12);
}

std::string testoSpedizione(int scelta)
{
    static const char* const captions[3] = {"Mittente", "Destinatario", "Vettore"};
    return scelta >= 0 && scelta < 3 ? captions[scelta] : "";
}

std::string aliquotaRiga(const DatiFattura& dati, int code)
{
    // Codes from 13 on must stop here, as aliquota has only places 0 to 12.
    return code >= 1 && code <= 12 ? dati.aliquota[static_cast<size_t>(code)] : std::string();
}

CodiciNonElencati codiciNonElencati(const DatiFattura& dati)
{
    const Totali t = totali(dati);
    const int lineeiva = dati.ricevuta ? lineeIvaRicevuta : 3;
    // A receipt using 6 rates on its 4 lines leaves 2 unlisted; with 3 in use the difference is -1
    // and is raised to 0.
    return {std::max(0, t.ivainuso - lineeiva), std::max(0, t.esentiinuso - lineeEsentiRicevuta)};
}

std::string avvisoCodiciNonElencati(const DatiFattura& dati)
{
    const CodiciNonElencati n = codiciNonElencati(dati);
    if (n.iva == 0 && n.esenzioni == 0)
        return {};
    const int lineeiva = dati.ricevuta ? lineeIvaRicevuta : 3;
    std::string testo = "Il documento usa più codici di quanti il modulo ne possa elencare (" +
                        std::to_string(lineeiva) + " aliquote iva e " +
                        std::to_string(lineeEsentiRicevuta) + " esenzioni): ";
    // Either half can stand alone: 2 and 1 give "2 aliquote iva e 1 esenzione", while 0 and 1 give
    // "1 esenzione" without the joining "e".
    std::string parti;
    if (n.iva > 0)
        parti += std::to_string(n.iva) + (n.iva == 1 ? " aliquota iva" : " aliquote iva");
    if (n.esenzioni > 0)
        parti += (parti.empty() ? "" : " e ") + std::to_string(n.esenzioni) +
                 (n.esenzioni == 1 ? " esenzione" : " esenzioni");
    return testo + parti +
           " non saranno riportate nel riepilogo, ma sono comprese nei totali. Stampare "
           "comunque?";
}

EsitoFattura stampafattura(forms::Printer& printer, vb::Err& err, const std::string& path,
                           const printing::Settings& settings, const DatiFattura& dati,
                           const layouts::Layout& layout, layouts::Grid& grid)
{
    const Totali t = totali(dati);
    const int righeDocumento = dati.ricevuta ? righeRicevutaStampa : righeFatturaStampa;
    const int righe = std::min(static_cast<int>(dati.righe.size()), righeDocumento);
    const RigaStampa vuota;
    // n counts from 1. Past the stored rows it yields vuota by reference, so views and references
    // taken from the result stay valid while this function runs.
    auto riga = [&](int n) -> const RigaStampa& {
        return n <= righe ? dati.righe[static_cast<size_t>(n - 1)] : vuota;
    };
    // Code 0 stands for an unused summary line and reads place 0 of riepiva, which must be left at
    // zero or empty lines would print its amounts.
    auto riep = [&](int code, int col) {
        return dati.riepiva[static_cast<size_t>(code)][static_cast<size_t>(col)];
    };
    auto aliquotaDi = [&](int code) {
        return code == 0 ? std::string() : dati.aliquota[static_cast<size_t>(code)];
    };
    const double totale = t.totimponibile + t.totimposta + t.totesente;
    const auto& cli = dati.cliente;
    const auto& tra = dati.trasporto;

    PagineDocumento d;
    d.inizioRighe = inizioRighe;
    d.fineRighe = fineRighe;
    d.ultimoCampo = ultimoCampo;
    d.primoUltimaPagina = primoUltimaPagina;
    d.ultimoUltimaPagina = ultimoUltimaPagina;
    d.righe = righeDocumento;
    d.ultimaRiga = ultimaRigaDescritta(
        righe, [&](int n) -> std::string_view { return riga(n).descrizione; });
    d.paginaSenzaRighe = dati.paginaSenzaRighe;
    d.notaCredito = !dati.ricevuta && dati.notaCredito;
    // The text and alignment of field e.
    d.campo = [&](int e, int pagina) -> CampoStampa {
        const Align L = Align::Left, R = Align::Right;
        // The order of these tests matters: a receipt gives some fields another content than an
        // invoice does, so its cases come before campoTestata and the final switch. Moved below
        // them, fields 69 to 71 would show the withholding.
        if (dati.ricevuta && e == 17)
            return {"", L};
        if (auto comune = campoTestata(e, pagina, dati))
            return *comune;
        if (dati.ricevuta && e >= 69 && e <= 71) {
            const int line = t.lineaiva[3];
            switch (e) {
            case 69: return {formimporto(settings, riep(line, 0)), R};
            case 70: return {aliquotaDi(line), L};
            default: return {formimporto(settings, riep(line, 1)), R};
            }
        }
        // The currency code wins when siglaValuta and copiaInterna are both set, as field 81 then
        // never reaches the switch.
        if ((dati.ricevuta || dati.siglaValuta) && e == 81)
            return {testoStampa(settings.config[4]), L};
        if (dati.ricevuta && e == 82)
            return {"RICEVUTA FISCALE", L};
        if (e >= 43 && e <= 45)
            return {testoStampa(cli[static_cast<size_t>(e - 26)]), L};
        if (e >= 52 && e <= 59) {
            // The fields run in pairs, amount then due date: field 54 gives i = 1 and the second
            // amount, field 55 the second date.
            const size_t i = static_cast<size_t>((e - 52) / 2);
            // The box holds the amount as proposed ("512.4") or as typed ("128,10").
            if ((e - 52) % 2 == 0)
                return {formimporto(settings, printing::importoDi(dati.sca[i])), R};
            return {testoStampa(dati.dsca[i]), L};
        }
        if (e >= 60 && e <= 68) {
            // Each VAT line has three fields, taxable amount, rate and tax: for field 64, 4 / 3 =
            // 1 picks the second line and 4 % 3 = 1 its rate text.
            const int line = t.lineaiva[static_cast<size_t>((e - 60) / 3)];
            switch ((e - 60) % 3) {
            case 0: return {formimporto(settings, riep(line, 0)), R};
            case 1: return {aliquotaDi(line), L};
            default: return {formimporto(settings, riep(line, 1)), R};
            }
        }
        if (e >= 72 && e <= 77) {
            const int line = t.lineaesente[static_cast<size_t>((e - 72) / 2)];
            if ((e - 72) % 2 == 0)
                return {formimporto(settings, riep(line, 2)), R};
            return {testoStampa(line == 0 ? std::string()
                                          : dati.esenzione[static_cast<size_t>(line)]),
                    L};
        }
        switch (e) {
        case 36: return {testoStampa(dati.causale), L};
        case 37: return {testoStampa(tra[2]), L};
        case 38: return {testoStampa(tra[3]), L};
        case 39: return {testoStampa(dati.aspetto), L};
        case 40: return {testoStampa(dati.iban), L};
        case 41: return {testoStampa(dati.email), L};
        case 42: return {dati.spedizione, L};
        case 46: return {testoStampa(tra[4]), L};
        case 47: return {testoStampa(tra[5]), L};
        case 48: return {testoStampa(tra[0]), L};
        case 49: return {testoStampa(tra[1]), L};
        case 50: return {testoStampa(dati.pagamento), L};
        case 51: return {testoStampa(dati.banca), L};
        case 69: return {dati.ritenuta == 0 ? "" : dati.aliquotaRitenuta, L};
        case 70: return {formimporto(settings, dati.ritenuta), R};
        // What is left to pay after withholding: 1000 taxable, 220 VAT and 200 withheld give 1020,
        // while field 80 still shows 1220.
        case 71: return {formimporto(settings, totale - dati.ritenuta), R};
        case 78: return {formimporto(settings, t.totimponibile), R};
        case 79: return {formimporto(settings, t.totimposta), R};
        case 80: return {formimporto(settings, totale), R};
        case 81: return {dati.copiaInterna ? "COPIA DOCUMENTO AD USO INTERNO" : "", L};
        case 82: return {dati.notaCredito ? "NOTA CREDITO" : "FATTURA", L};
        case 83: return {testoStampa(cli[20]), L};
        case 84: return {testoStampa(cli[21]), L};
        default: return {"", L};
        }
    };
    d.riga = [&](DocumentPage& page, int n, int y) {
        static constexpr Align allineamenti[9] = {Align::Left,  Align::Left,  Align::Right,
                                                  Align::Left,  Align::Right, Align::Right,
                                                  Align::Right, Align::Left,  Align::Left};
        const RigaStampa& rg = riga(n);
        const double importo =
            arrotimporto(settings, rg.quantita != 0 ? rg.prezzo * rg.quantita : rg.prezzo);
        // The second discount applies to what the first leaves, so 100 with discounts 10 and 5
        // goes to 90 and then to 85.5, not 85. The discounted amount is rounded once, after both.
        double scontato = importo - calcperc(settings, importo, rg.sconto1);
        scontato = arrotimporto(settings, scontato - calcperc(settings, scontato, rg.sconto2));
        const auto i = static_cast<size_t>(n - 1);
        // When codiceArticolo is set, the code is looked up by article number, and numbers below 1
        // are not passed to it. When it is not set, row n takes codici[n - 1], or nothing past the
        // end.
        const std::string codice = !dati.codiceArticolo
                                       ? (i < dati.codici.size() ? dati.codici[i] : std::string())
                                   : rg.numart < 1 ? std::string()
                                                   : dati.codiceArticolo(rg.numart);
        // The order of these nine cells has to match allineamenti and layout records 87 to 95. The
        // VAT rate is left out on rows without an amount.
        const std::string testi[9] = {
            testoStampa(codice),
            testoStampa(rg.descrizione),
            testoQuantita(settings, rg.quantita),
            testoStampa(rg.um),
            printing::formprezzo(settings, rg.prezzo),
            formimporto(settings, importo),
            formimporto(settings, scontato),
            sconti(rg.sconto1, rg.sconto2),
            importo != 0 ? aliquotaRiga(dati, rg.iva) : std::string(),
        };
        for (int c = 0; c < 9; ++c)
            page.placeColumn(layout.record(primaColonna + c), y, testi[c], allineamenti[c]);
    };
    // The callbacks in d capture this function's locals by reference, so d must not be used once
    // this function has returned.
    const EsitoPagine pagine = stampapagine(printer, err, path, settings, layout, grid, d);
    EsitoFattura esito;
    esito.pagine = pagine.pagine;
    esito.stampaok = pagine.scritto;
    return esito;
}

// dati.ricevuta must already be set: nothing here sets it, and the row limit, the fourth VAT line
// and the document's name depend on it.
bool stamparicevuta(forms::Application& app, const vb::Installation& install, TurnoStampa& turno,
                    const printing::Settings& settings, const DatiFattura& dati,
                    const layouts::Layout& layout, layouts::Grid& grid, const std::string& seguito)
{
    using forms::MsgIcon;
    using forms::MsgResult;
    using forms::MsgStyle;
    const std::string avviso = avvisoCodiciNonElencati(dati);
    if (!avviso.empty() &&
        app.msgBox(avviso, MsgStyle::YesNo | MsgIcon::Exclamation, "Attenzione") != MsgResult::Yes)
        return false;
    if (app.msgBox("Iniziare la stampa?", MsgStyle::YesNo | MsgIcon::Question, "Stampa ricevuta") !=
        MsgResult::Yes)
        return false;
    // The print file is taken only after both questions, so it is not held while the user decides,
    // and before stampafattura replaces it.
    if (!turno.prendi())
        return false;
    app.setMousePointer(forms::MousePointer::Hourglass);
    const std::string path = printFilePath(install);
    vb::Err err;
    const EsitoFattura e = stampafattura(app.printer(), err, path, settings, dati, layout, grid);
    app.setMousePointer(forms::MousePointer::Default);
    // Only a print file written and closed counts as printed, and goes on to the PDF.
    if (err || !e.stampaok) {
        err.dismiss("said below, naming the file");
        app.msgBox("Impossibile scrivere il file di stampa " + path + seguito,
                   MsgStyle::OkOnly | MsgIcon::Critical, "Attenzione");
        return false;
    }
    return true;
}

} // namespace amb::report
