/*
 * Builds the rows of the account cards and fills the window's grid with them. elaboraschede first
 * reads the invoices and then the journal, keeping rows by master number and entries by account
 * number; only then does it go through the masters in index order and write each one's card.
 * rigaFattura and rigaMovimento decide alone, from their arguments, whether a record gives a row
 * and in which column, and totali sums the rows. A CardSide carries what differs between customers
 * and suppliers, so the same code serves both. The payment descriptions must be loaded, as avviata
 * does, before a fill uses them.
 */
#include "common/reportprogram/account_cards.h"

#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace amb::reportprogram {

using records::RecFattura;
using records::RecFattura2;
using records::RecMovimento;
using report::GridColumn;
using report::ListingColumn;

namespace {

// Positions in grigliaTipo, counted from 0: moving a column there means changing these with it.
constexpr int colCredito = 4;
constexpr int colDebito = 5;

// The first heading gives way to the side's own word in the constructor. The last column has no
// title: elaboraschede writes the master's number there, in column 6 of a card's first row.
const std::array<GridColumn, 7> grigliaTipo{{{"Cliente", 4155},
                                             {"Data", 1000},
                                             {"Descrizione", 3500},
                                             {"Forma di pagamento", 3500},
                                             {"Credito", 1000, forms::Alignment::Right},
                                             {"Debito", 0, forms::Alignment::Right},
                                             {"", -1}}};
const std::array<ListingColumn, 6> stampaTipo{{{"Cliente", 30, 0},
                                               {"Data", 12, 0},
                                               {"Descrizione", 30, 0},
                                               {"Forma di pagamento", 25, 0},
                                               {"Credito", 14, 1},
                                               {"Debito", 14, 1}}};

// Dates are compared as text, which follows the calendar only while all three are "yyyymmdd". Both
// ends belong to the period: "20230228" passes with al "20230228", and "20230301" does not.
bool nelPeriodo(const std::string& data, const std::string& dal, const std::string& al)
{
    return data >= dal && data <= al;
}

} // namespace

const CardSide& schedeClienti()
{
    // Built at the first call and kept until the program ends, so a window may hold a reference to
    // it. The last three texts end in a blank because a number or a description is joined straight
    // onto them.
    static const CardSide side{true,
                               "Dal cliente",
                               "Al cliente",
                               "Cliente",
                               "Emessa fattura ",
                               "Emessa nota credito ",
                               "Incasso/pagamento "};
    return side;
}

const CardSide& schedeFornitori()
{
    static const CardSide side{false,       "Dal fornitore",     "Al fornitore",
                               "Fornitore", "Ricevuta fattura ", "Ricevuta nota credito ",
                               "Pagamento "};
    return side;
}

std::string dataGiorno(const std::string& d)
{
    // A shorter text, an empty one included, goes back as it is: substr throws when its start lies
    // past the end. "20230307" becomes "07/03/2023".
    if (d.size() < 8)
        return d;
    return d.substr(6, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 4);
}

TotaliScheda totali(std::span<const RigaScheda> righe)
{
    // No rows give two zeros. Rows of 100 and 50 in credit and 120 in debit give 150 and 120, so
    // differenzaCredito is 30 and differenzaDebito 0.
    TotaliScheda t;
    for (const RigaScheda& r : righe)
        (r.credito ? t.credito : t.debito) += r.importo;
    return t;
}

std::optional<RigaScheda> rigaFattura(const CardSide& side, const RecFattura& f,
                                      const RecFattura2& f2, const std::string& dal,
                                      const std::string& al,
                                      const std::array<std::string, 61>& pagamenti)
{
    if (f.eliminata != 0 || !nelPeriodo(f.dataregistrazione, dal, al))
        return std::nullopt;
    // The amount comes from the instalments of both records, so f2 must be the second record of
    // the same invoice as f.
    const double a = records::instalmentSums(f, f2).due;
    if (a <= 0)
        return std::nullopt;
    RigaScheda r;
    r.data = dataGiorno(f.dataregistrazione);
    r.pagamento = pagamentoDocumento(f.pagamento, pagamenti);
    // The flag picks the text and also turns the column round: for a supplier (clienti false) an
    // invoice gives false, "Debito", and a credit note true, "Credito".
    const bool nota = records::notaCredito(f);
    r.descrizione = std::string(nota ? side.nota : side.fattura) + f.numero;
    r.importo = a;
    // A customer's invoice stands in "Credito", a supplier's in "Debito"; a credit note in the
    // other column.
    r.credito = side.clienti != nota;
    return r;
}

namespace {

using records::TipoMovimentoContabile;

bool tipoIncasso(int16_t tipo)
{
    return tipo == static_cast<int16_t>(TipoMovimentoContabile::Cassa) ||
           tipo == static_cast<int16_t>(TipoMovimentoContabile::IncassoPagamento);
}

// An entry with no document reference shows its own description after the kind word, as typed:
// its first word is left out when it is a word of the kind ("Incasso fattura n. 8" reads
// "Incasso/pagamento fattura n. 8"), so the kind is not read twice, and the document's number
// keeps its case.
std::string senzaTipo(const CardSide& side, const std::string& descrizione)
{
    const std::string d = vb::trim(descrizione);
    // Without a blank, fine is npos and the whole text counts as the first word; when that is a
    // word of the kind, nothing is left to show after it.
    const size_t fine = d.find(' ');
    const std::string primo = vb::lcase(d.substr(0, fine));
    std::string tipo = vb::lcase(vb::trim(side.movimento));
    // Goes through the words between slashes. For "incasso/pagamento", 17 characters, the first
    // pass compares positions 0 to 6 and the second 8 to 16; inizio then becomes 18 and the loop
    // ends.
    for (size_t inizio = 0; inizio <= tipo.size();) {
        const size_t barra = std::min(tipo.find('/', inizio), tipo.size());
        if (!primo.empty() && tipo.compare(inizio, barra - inizio, primo) == 0 &&
            barra - inizio == primo.size())
            return fine == std::string::npos ? std::string{} : vb::trim(d.substr(fine));
        inizio = barra + 1;
    }
    return d;
}

} // namespace

std::vector<double> contiMovimento(const RecMovimento& m)
{
    // The numbers only preselect entries for a card, and rigaMovimento has the last word. An
    // account it would accept must therefore be listed here, or the entry never gets to that card.
    std::vector<double> out;
    if (m.tipo == static_cast<int16_t>(TipoMovimentoContabile::Cassa)) {
        // The cash book's own movements leave row 3 blank: no master's.
        if (const double n = vb::val(m.conto3); n > 0)
            out.push_back(n);
    } else if (m.tipo == static_cast<int16_t>(TipoMovimentoContabile::IncassoPagamento)) {
        for (int k = 1; k <= records::righeMovimento; ++k) {
            // Accounts are compared by value, so "0012" and "12" are one. Each is kept once: a
            // repeated number would bring the same entry twice onto the card, although
            // rigaMovimento already sums all its rows.
            const double n = vb::val(m.riga(k).conto);
            if (n > 0 && std::find(out.begin(), out.end(), n) == out.end())
                out.push_back(n);
        }
    }
    return out;
}

std::optional<RigaScheda> rigaMovimento(const CardSide& side, const RecMovimento& m,
                                        const std::string& conto, const std::string& dal,
                                        const std::string& al)
{
    // An annulled entry counts nowhere, also when its annulment kept its rows.
    if (!tipoIncasso(m.tipo) || !records::movimentoInVigore(m) || !nelPeriodo(m.data, dal, al))
        return std::nullopt;
    RigaScheda r;
    if (m.tipo == static_cast<int16_t>(TipoMovimentoContabile::Cassa)) {
        // Here the texts must be identical, so an entry found through the numeric value alone can
        // still be refused.
        if (m.conto3 != conto)
            return std::nullopt;
        r.importo = m.importo1;
        // Row 1 in Avere puts the amount in "Debito"; any other sign puts it in "Credito".
        r.credito = m.segno1 != static_cast<int16_t>(records::Segno::Avere);
    } else {
        // A blank account has the value 0 and would match the blank rows of an entry, so only
        // numbers above 0 go on.
        const double numero = vb::val(conto);
        if (numero <= 0)
            return std::nullopt;
        // Tells an entry with no row on the account, which gives nothing, from one whose rows
        // cancel out, which still gives a row of amount 0.
        bool sulConto = false;
        double avere = 0;
        for (int k = 1; k <= records::righeMovimento; ++k) {
            const records::RigaMovimento riga = m.riga(k);
            if (vb::val(riga.conto) != numero)
                continue;
            sulConto = true;
            // Avere adds and the other side subtracts. Rows of 100 in Avere and 30 against it
            // leave 70, shown as 70 in "Debito"; the reverse leaves -70, shown as 70 in "Credito".
            avere += riga.segno == static_cast<int16_t>(records::Segno::Avere) ? riga.importo
                                                                               : -riga.importo;
        }
        if (!sulConto)
            return std::nullopt;
        r.importo = std::abs(avere);
        r.credito = avere < 0;
    }
    r.data = dataGiorno(m.data);
    // A reference made only of blanks counts as none, and the description takes its place. The
    // payment column stays empty for journal rows.
    const std::string documento = vb::trim(m.documento);
    r.descrizione = side.movimento + (documento.empty() ? senzaTipo(side, m.descrizione)
                                                         : vb::lcase(documento));
    return r;
}

// The side is kept by reference and must outlive the window, as those from schedeClienti and
// schedeFornitori do.
AccountCardsWindow::AccountCardsWindow(ReportProgram& program, const CardSide& side)
    : FrameWindow(program), side_(side), griglia_(conIntestazione(grigliaTipo, side.intestazione)),
      stampa_(conIntestazione(stampaTipo, side.intestazione))
{
    Label2[0].setCaption("Dalla data");
    Label3[0].setCaption("Alla data");
    Label2[1].setCaption(side_.dal);
    Label3[1].setCaption(side_.al);
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    collegaPeriodo(text1, program_.install());
}

std::span<const GridColumn> AccountCardsWindow::colonne() const
{
    return griglia_;
}

std::span<const ListingColumn> AccountCardsWindow::colonneStampa() const
{
    return stampa_;
}

std::span<forms::DatePicker* const> AccountCardsWindow::date()
{
    // The pointers are held in a member because the returned span only points at them; a local
    // array would be gone on return.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void AccountCardsWindow::avviata()
{
    // rigaFattura takes its payment text from this table, so it is read before the first fill.
    leggipagamenti(app(), program_.companyFile("ambrelo.tab"), descpagamento);
    elenco.setFixedCols(0);
    // Opening and closing a fill with no rows between sets up the grid without cards: they are
    // built only on request.
    beginFill();
    endFill(program_.valori().righeMinime);
}

void AccountCardsWindow::elaboraschede()
{
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    auto& files = program_.files();
    auto& fatture = side_.clienti ? files.fte : files.ftr;
    auto& seconde = side_.clienti ? files.f2e : files.f2r;
    const char* fileFatture = side_.clienti ? "ambrelo.fte" : "ambrelo.ftr";
    const char* fileSeconde = side_.clienti ? "ambrelo.f2e" : "ambrelo.f2r";
    beginFill();
    // Name of the archive that failed, null while all is well. The later steps look at it and are
    // skipped once it is set.
    const char* failed = nullptr;

    // One pass over the invoices and one over the journal, their rows kept by master and by
    // account in archive order.
    std::unordered_map<long, std::vector<RigaScheda>> perMaster;
    // Only the members a card row uses are decoded; the second records are met in their
    // order, their runs let go once met, and the invoices' runs read into memory kept from
    // one fill to the next.
    vb::MastersMetOnce<RecFattura2> f2(seconde, program_.contatori[1]);
    if (!vb::scan(
            fatture, 1, program_.contatori[1], runsFatture_,
            [&](long n, vb::RecordBytes<RecFattura> b) {
                // Tests the one stored date before decoding more, so invoices outside the period
                // cost neither their other members nor their second record.
                if (!nelPeriodo(b.get<&RecFattura::dataregistrazione>(), dal, al))
                    return true;
                RecFattura2 second;
                if (!secondoRecord<&RecFattura2::marcatore, &RecFattura2::rata,
                                   &RecFattura2::pagato>(f2, n, second))
                    return false;
                RecFattura f;
                // This list must cover what rigaFattura and the functions it calls read from the
                // invoice. A member used there but not named here would not hold the record's
                // value.
                b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                       &RecFattura::rata, &RecFattura::pagato, &RecFattura::notacredito,
                       &RecFattura::pagamento, &RecFattura::eliminata>(f);
                if (auto r = rigaFattura(side_, f, second, dal, al, descpagamento))
                    perMaster[f.numcli].push_back(std::move(*r));
                return true;
            }))
        failed = fileFatture;
    else if (f2.failed())
        failed = fileSeconde;
    // The journal's collections and payments of the period in journal order, each kept under
    // every account number it may stand on a card under.
    std::vector<RecMovimento> incassi;
    // Holds positions in incassi, not pointers, since that vector moves its elements as it grows.
    // An entry on several accounts is stored once and pointed at from each.
    std::unordered_map<double, std::vector<size_t>> perConto;
    if (!failed &&
        !vb::scan(files.gio, 1, program_.contatori[2], runsMovimenti_,
                  [&](long, vb::RecordBytes<RecMovimento> b) {
                      // The same three conditions as in rigaMovimento, asked on single stored
                      // members so that the whole record is decoded only for entries that may
                      // matter.
                      if (!tipoIncasso(b.get<&RecMovimento::tipo>()) ||
                          !records::movimentoInVigore(b.get<&RecMovimento::annullato>()) ||
                          !nelPeriodo(b.get<&RecMovimento::data>(), dal, al))
                          return;
                      RecMovimento m = b.record();
                      const std::vector<double> conti = contiMovimento(m);
                      if (conti.empty())
                          return;
                      // incassi.size() is the position the entry is about to take, so the numbers
                      // must be noted before it is pushed: with 4 entries stored, the new one is
                      // number 4.
                      for (double conto : conti)
                          perConto[conto].push_back(incassi.size());
                      incassi.push_back(std::move(m));
                  }))
        failed = "ambrelo.gio";

    // A card goes in whole, its totals, difference and blank row with it, or not at all.
    auto scrivi = [&](long numero, const std::string& nome, const std::vector<RigaScheda>& righe) {
        const TotaliScheda t = totali(righe);
        const int k = static_cast<int>(righe.size());
        for (int i = 0; i < k; ++i) {
            const RigaScheda& x = righe[static_cast<size_t>(i)];
            // The argument counts the rows of the card still to come: the remaining ones plus
            // total, difference and blank. A card of 2 rows asks with 4, then 3, and the closing
            // rows with 2, 1 and none. A refusal returns false, which ends the listing.
            const int r = nextRow(k - 1 - i + 3);
            if (r < 0)
                return false;
            if (i == 0) {
                elenco.setTextMatrix(r, 0, nome);
                elenco.setTextMatrix(r, 6, std::to_string(numero));
            }
            elenco.setTextMatrix(r, 1, x.data);
            elenco.setTextMatrix(r, 2, x.descrizione);
            elenco.setTextMatrix(r, 3, x.pagamento);
            elenco.setTextMatrix(r, x.credito ? colCredito : colDebito,
                                 printing::formimporto(settings(), x.importo));
        }
        const int totale = nextRow(2);
        elenco.setTextMatrix(totale, 2, "Totale");
        elenco.setTextMatrix(totale, colCredito, printing::formimporto(settings(), t.credito));
        elenco.setTextMatrix(totale, colDebito, printing::formimporto(settings(), t.debito));
        const int diff = nextRow(1);
        elenco.setTextMatrix(diff, 2, "Differenza");
        elenco.setTextMatrix(diff, colCredito,
                             printing::balanceText(settings(), t.differenzaCredito()));
        elenco.setTextMatrix(diff, colDebito,
                             printing::balanceText(settings(), t.differenzaDebito()));
        nextRow();
        return true;
    };
    // True means go on to the next master, also when this one is skipped or has no rows; false
    // comes only from scrivi, when the grid takes no more.
    auto scheda = [&](long n, const std::string& nome, int16_t eliminato,
                      const std::string& conto) {
        if (eliminato != 0 || !nomi.inRange(nome))
            return true;
        // An empty list that lasts, so that proprie can refer to it without copying when the
        // master has no invoices.
        static const std::vector<RigaScheda> nessuna;
        const auto fatture = perMaster.find(n);
        const std::vector<RigaScheda>& proprie =
            fatture != perMaster.end() ? fatture->second : nessuna;
        // A master without an account has no journal rows.
        const double numero = vb::val(conto);
        const auto movimenti = numero > 0 ? perConto.find(numero) : perConto.end();
        // Without journal rows the card is its invoices' rows as kept: no copy of them.
        if (movimenti == perConto.end())
            return proprie.empty() || scrivi(n, nome, proprie);
        // Journal rows are added to a copy, leaving perMaster as it was. They follow the invoices'
        // rows and are not merged with them by date.
        std::vector<RigaScheda> righe = proprie;
        for (size_t i : movimenti->second)
            if (auto r = rigaMovimento(side_, incassi[i], conto, dal, al))
                righe.push_back(std::move(*r));
        return righe.empty() || scrivi(n, nome, righe);
    };
    // Cards are written only when both passes succeeded, so none shows totals drawn from half-read
    // archives.
    if (!failed) {
        using C = records::RecCliente;
        using F = records::RecFornitore;
        // Both branches hand the same four values to scheda. The decoded members are named in the
        // template arguments, so another one needed by the card must be added there.
        if (side_.clienti)
            failed = scorrianagrafiche<&C::ragsoc1, &C::eliminato, &C::contocliente>(
                files.src, files.cli, program_.contatori[0], "ambrelo.src", "ambrelo.cli",
                [&](long n, const C& c) {
                    return scheda(n, c.ragsoc1, c.eliminato, c.contocliente);
                });
        else
            failed = scorrianagrafiche<&F::nome, &F::eliminato, &F::contofornitore>(
                files.srf, files.forn, program_.contatori[0], "ambrelo.srf", "ambrelo.for",
                [&](long n, const F& f) {
                    return scheda(n, f.nome, f.eliminato, f.contofornitore);
                });
    }
    // Closes the fill on failure too, before the error is shown.
    endFill(program_.valori().righeMinime);
    if (failed)
        forms::showFileError(app(), program_.err(), program_.companyFile(failed));
}

} // namespace amb::reportprogram
