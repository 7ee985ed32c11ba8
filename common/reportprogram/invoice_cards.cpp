/*
 * Fills a grid with one card per customer or supplier, working in two passes. The first pass scans
 * the invoices, pairs each with its second record and groups the rows by the master's record
 * number; the second walks the masters through their index and writes a card for those that pass
 * the filters and have rows. The side given at construction picks the archives, headings and
 * layout of blank rows, and the agent filter applies to customers alone. A read failure in the
 * first pass skips the second, and its message waits until the grid is finished.
 */
#include "common/reportprogram/invoice_cards.h"

#include "common/printing/number_format.h"
#include "common/reportprogram/account_cards.h"
#include "common/reportprogram/address_book.h"
#include "common/reportprogram/collections_register.h"
#include "platform/forms/application.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"

#include <unordered_map>
#include <vector>

namespace amb::reportprogram {

using records::RecFattura;
using records::RecFattura2;
using report::GridColumn;
using report::ListingColumn;

namespace {

// Column 0 takes the side's own heading in the constructor. The untitled last column receives the
// master's record number.
const std::array<GridColumn, 6> grigliaTipo{{{"Cliente", 6400},
                                             {"Fattura", 1000},
                                             {"Data", 1000},
                                             {"Forma di pagamento", 4500},
                                             {"Importo", 0, forms::Alignment::Right},
                                             {"", -1}}};
const std::array<ListingColumn, 5> stampaTipo{{{"Cliente", 30, 0},
                                               {"Fattura", 8, 0},
                                               {"Data", 8, 0},
                                               {"Forma di pagamento", 30, 0},
                                               {"Importo", 9, 1}}};

} // namespace

const InvoiceCardSide& schedeFattureClienti()
{
    // Static because the window keeps a reference to it for its whole life.
    static const InvoiceCardSide side{true, "Dal cliente", "Al cliente", "Cliente"};
    return side;
}

const InvoiceCardSide& schedeFattureFornitori()
{
    static const InvoiceCardSide side{false, "Dal fornitore", "Al fornitore", "Fornitore"};
    return side;
}

std::optional<double> importoScheda(const RecFattura& f, const RecFattura2& f2,
                                    const std::string& dal, const std::string& al)
{
    // Both bounds are included and compare as text, which follows date order because the keys are
    // "yyyymmdd".
    if (f.eliminata != 0 || f.dataregistrazione < dal || f.dataregistrazione > al)
        return std::nullopt;
    // A credit note of 122.00 gives -122.00 and so lowers the card's total.
    return segno(f) * totaleDocumento(f, f2);
}

// `side_` must stay declared ahead of the labels in the class, since their captions read it while
// the members are being built.
InvoiceCardsWindow::InvoiceCardsWindow(ReportProgram& program, const InvoiceCardSide& side)
    : FrameWindow(program), side_(side), griglia_(conIntestazione(grigliaTipo, side.intestazione)),
      stampa_(conIntestazione(stampaTipo, side.intestazione))
{
    Label3.setVisible(side_.clienti);
    Text3.setVisible(side_.clienti);
    Text3.setMaxLength(40);
    t_inizio.KeyPress = [this](int& key) { t_inizio_KeyPress(t_fine, key); };
    collegaPeriodo(text1, program_.install());
}

std::span<const GridColumn> InvoiceCardsWindow::colonne() const
{
    return griglia_;
}

std::span<const ListingColumn> InvoiceCardsWindow::colonneStampa() const
{
    return stampa_;
}

std::span<forms::DatePicker* const> InvoiceCardsWindow::date()
{
    // The span points into a member array, so it remains valid after the call returns.
    date_ = {&text1[0], &text1[1]};
    return date_;
}

void InvoiceCardsWindow::avviata()
{
    // The descriptions must be loaded before the first `elabora`, which looks up each document's
    // payment mode in them.
    leggipagamenti(app(), program_.companyFile("ambrelo.tab"), descpagamento);
    elenco.setFixedCols(0);
    beginFill();
    endFill(program_.valori().righeMinime);
}

void InvoiceCardsWindow::elabora()
{
    const std::string dal = report::periodKey(text1[0]);
    const std::string al = report::periodKey(text1[1]);
    const report::NameRange nomi = report::NameRange::of(t_inizio.text(), t_fine.text());
    // An empty box gives 0, the value the supplier side uses as well.
    const double agente = side_.clienti ? vb::val(Text3.text()) : 0;
    auto& files = program_.files();
    auto& fatture = side_.clienti ? files.fte : files.ftr;
    auto& seconde = side_.clienti ? files.f2e : files.f2r;

    // One pass over the documents: the rows of each master in archive order.
    struct Riga
    {
        std::string numero, data, pagamento;
        double importo = 0;
    };
    // Keyed by the `numcli` of the document. The map has no order of its own: the order of the
    // cards comes from the later walk over the masters.
    std::unordered_map<long, std::vector<Riga>> perMaster;
    std::string failed;
    // Only the members a card row uses are decoded.
    vb::Masters<RecFattura2, &RecFattura2::marcatore, &RecFattura2::imponibile,
                &RecFattura2::imposta, &RecFattura2::esente>
        f2(seconde, program_.contatori[1]);
    // Returning true from the callback goes on to the next document, false stops the scan.
    if (!vb::scan(fatture, 1, program_.contatori[1], [&](long n, vb::RecordBytes<RecFattura> b) {
            // Tested on the raw bytes, so a deleted document costs neither decoding nor a read of
            // its second record.
            if (b.get<&RecFattura::eliminata>() != 0)
                return true;
            // Members not listed below keep their default values. Whatever `importoScheda`,
            // `segno` or `totaleDocumento` reads must be in this list or, for the second record,
            // in the one of `f2`.
            RecFattura f;
            b.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
                   &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
                   &RecFattura::esente, &RecFattura::notacredito, &RecFattura::pagamento,
                   &RecFattura::eliminata>(f);
            RecFattura2 second;
            if (!secondoRecord(f2, n, second))
                return false;
            const auto importo = importoScheda(f, second, dal, al);
            if (!importo)
                return true;
            const std::string pagamento = pagamentoDocumento(f.pagamento, descpagamento);
            // An entry is created together with its first row, so a list found in the map is never
            // empty; the card code relies on this to place the name.
            perMaster[f.numcli].push_back(
                {std::move(f.numero), dataGiorno(f.dataemissione), pagamento, *importo});
            return true;
        }))
        failed = fatture.path();
    else if (f2.failed())
        failed = seconde.path();

    beginFill();
    bool prima = true;
    // Returns false when the grid refuses the card, which ends the walk; a master without
    // documents returns true and leaves no trace.
    auto scheda = [&](long n, const std::string& nome) {
        const auto it = perMaster.find(n);
        if (it == perMaster.end())
            return true;
        const std::vector<Riga>& righe = it->second;
        // The supplier cards leave the blank row after the last card out: it goes before
        // every card but the first. A card goes in whole or not at all.
        const int separatore = !side_.clienti && !prima ? 1 : 0;
        const int dopo = side_.clienti ? 1 : 0;
        // Three documents need 0 + 3 + 1 + 1 = 5 rows for a customer, 4 for the first supplier
        // card and 5 for the later ones.
        int restanti = separatore + static_cast<int>(righe.size()) + 1 + dopo;
        // Passes on how many rows the card still needs after this one: 4, 3, 2, 1, 0 for a card of
        // five. The count must match the calls below exactly.
        auto prendi = [&] { return nextRow(--restanti); };
        int r = prendi();
        // The first call already announces the whole card, so its result alone is checked.
        if (r < 0)
            return false;
        // The row just taken stays blank as the separator and the card starts on the next.
        if (separatore == 1)
            r = prendi();
        double totale = 0;
        for (size_t i = 0; i < righe.size(); ++i) {
            if (i > 0)
                r = prendi();
            const Riga& x = righe[i];
            if (i == 0) {
                elenco.setTextMatrix(r, 0, nome);
                elenco.setTextMatrix(r, 5, " " + std::to_string(n));
            }
            elenco.setTextMatrix(r, 1, x.numero);
            elenco.setTextMatrix(r, 2, x.data);
            elenco.setTextMatrix(r, 3, x.pagamento);
            elenco.setTextMatrix(r, 4, printing::formimporto(settings(), x.importo));
            // Sums the signed amounts themselves, not the formatted texts.
            totale += x.importo;
        }
        const int t = prendi();
        elenco.setTextMatrix(t, 3, "Totale");
        elenco.setTextMatrix(t, 4, printing::formimporto(settings(), totale));
        if (dopo == 1)
            prendi();
        // Cleared only once a card is written, so suppliers skipped earlier cause no blank row at
        // the top.
        prima = false;
        return true;
    };
    if (failed.empty()) {
        using C = records::RecCliente;
        using F = records::RecFornitore;
        const char* fileMancante =
            side_.clienti
                ? scorrianagrafiche<&C::ragsoc1, &C::eliminato, &C::agente>(
                      files.src, files.cli, program_.contatori[0], "ambrelo.src", "ambrelo.cli",
                      [&](long n, const C& c) {
                          // Just the members named in the template arguments are filled in `c`; a
                          // new condition on another member needs it added there.
                          if (c.eliminato != 0 || !nomi.inRange(c.ragsoc1) ||
                              !passaAgente(agente, c))
                              return true;
                          return scheda(n, c.ragsoc1);
                      })
                : scorrianagrafiche<&F::nome, &F::eliminato>(
                      files.srf, files.forn, program_.contatori[0], "ambrelo.srf", "ambrelo.for",
                      [&](long n, const F& f) {
                          if (f.eliminato != 0 || !nomi.inRange(f.nome))
                              return true;
                          return scheda(n, f.nome);
                      });
        // The walk returns a bare file name on failure and null otherwise; the message needs the
        // full path.
        if (fileMancante)
            failed = program_.companyFile(fileMancante);
    }
    endFill(program_.valori().righeMinime);
    if (!failed.empty())
        forms::showFileError(app(), program_.err(), failed);
}

} // namespace amb::reportprogram
