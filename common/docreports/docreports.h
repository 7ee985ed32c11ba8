#pragma once
// The report windows of the document programs, on the shared report frame: the due-date
// schedule `ambstos`, the valuation `ambstov`, the list `ambstoe`, the customer cards `ambston`
// and the article cards `ambstoa`. Each program gives the windows its texts in a variant (the
// quotes' below; the order programs add theirs), its archive through a block reader and its
// masters:
//
//     amb::docreports::Archivi a{files.tot, files.cli, files.src, files.art, files.sra,
//                                lettorePreventivi(files.prv, files.tot), tabelle(),
//                                primaattivazione};
//     auto w = std::make_unique<amb::docreports::Ambstov>(context, a, variantePreventivi);
//     w->showOnClose(mainWindow);

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/docreports/collectors.h"
#include "common/docreports/document_blocks.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/records/name_index.h"
#include "common/report/report_window.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/file_error.h"
#include "platform/vb/archive.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace amb::docreports {

// What a program's report windows say and read: one variant a program.
struct VarianteReport
{
    records::CounterSlot documenti;   // the document archive's counters slot
    records::CounterSlot controparti; // customers or suppliers
    const char* dal;                  // range labels
    const char* al;
    const char* alElenco;              // the list's end label
    const char* documento;             // grid caption of the number column
    const char* descrizioneDocumento;  // grid caption of the description column
    const char* controparte;           // grid caption of the counterparty column
    std::array<const char*, 3> filtri; // all, still open, closed
    // Per window: caption, printer question title, page title, PDF file name.
    struct Testi
    {
        const char* caption;
        const char* domanda;
        const char* titolo;
        const char* pdf;
    };
    Testi scadenziario, valorizzazione, elenco, schedeControparti, schedeArticoli;
    const char* etichettaScadenza; // the schedule's date label
    const char* dalControparte;    // the customer cards' name labels
    const char* alControparte;
    // Second lines of the cards' hints.
    const char* suggerimentoControparti;
    const char* suggerimentoArticoli;
    // The order family lists ordered and fulfilled quantities where the quotes list
    // quantities and prices.
    Famiglia famiglia = Famiglia::Preventivi;
    const char* quantita = "Quantità"; // captions of the quantity column
    const char* valore = "Prezzo";     // captions of the price (fulfilled quantity) column
    // The print kind of the price column: the quotes' own, two decimals for a quantity.
    int formatoValore(int prezzo) const { return famiglia == Famiglia::Ordini ? 2 : prezzo; }
    // Goods held for others: the customer cards as `caricaschedecli` takes them for custody.
    bool custodia = false;
    // Where a window's text differs from the variant's own (none: the one above).
    const char* alSchede = nullptr;                // the customer cards' end label
    const char* valoreElenco = nullptr;            // the list's and schedule's last grid heading
    const char* descrizioneScadenziario = nullptr; // the schedule's description heading
    // The article cards and the schedule list the rows of deleted documents too.
    bool ancheEliminati = false;
};

extern const VarianteReport variantePreventivi;
extern const VarianteReport varianteOrdini;
extern const VarianteReport varianteOrdiniFornitori;
// The deposit and the processing programs, over `ambrelo.dep` and `ambrelo.lav`.
extern const VarianteReport varianteDepositi;
extern const VarianteReport varianteLavorazioni;

// The archives of the program that the windows read.
struct Archivi
{
    archives::CountersFile& tot;
    vb::Archive<records::RecCliente>& cli;
    vb::Archive<records::RecIndice>& src;
    vb::Archive<records::RecArticolo>& art;
    vb::Archive<records::RecIndiceCod>& sra;
    LettoreBlocchi leggi;
    // The company's code tables, read afresh.
    std::function<const archives::CodeTables&()> tabelle;
    // The program's first-activation flag.
    int& primaattivazione;
    // The counterparty at a record number (1 .. the count), its name as stored and its deleted
    // mark, where the counterparties are not the customers of `cli` (the suppliers).
    std::function<Controparte(long numero)> controparte = {};
};

// What the five windows share: the range boxes, the three counters records, the fill of the
// grid from the collected rows and the counterparty names.
class DocReport : public report::ReportWindow
{
public:
    DocReport(const report::ReportContext& context, const Archivi& archivi,
              const VarianteReport& variante, std::string name, const VarianteReport::Testi& t);

    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", 2, [](int i) {
            return forms::Rect{2460, 7140 + 300 * i, 1215, 285};
        }};
    forms::ControlArray<forms::Label> Label1{*this, "Label1", 2, [](int i) {
                                                 return forms::Rect{360, 7200 + 300 * i, 2055, 195};
                                             }};

    // Counters records as the activation read them: 0 articles, 1 documents, 2 counterparties.
    const std::array<records::RecContatore, 3>& contatori() const { return contatori_; }

    // Prints the grid; after a fill stopped by a block that could not be read, says it again
    // and prints nothing.
    void stampa(int modo) override;

protected:
    PrintSpec printSpec() const override;
    void leggicontatori();
    // The activations' first step: the counters read, the range from 1 to the documents
    // stored.
    void intervalloIniziale();
    // The Click of a filter list: computes again while the guard is 1.
    std::function<void()> ricalcolaSeArmato();
    // The range boxes as Intervallo.
    Intervallo intervallo() const;
    // The sources of a report that shows no article: the counterparty names and the article
    // count, no article read.
    Fonti fontiControparti();
    // The fill's sources. The articles are read in runs of `articoliInsieme` around the numbers
    // asked: a report that meets them in their order reads few runs; one that names a few of
    // them line by line reads each by itself with 1.
    Fonti fonti(long articoliInsieme = 64);
    // The same sources for a fill that takes what it needs of each article before asking for
    // the next (the article cards, each article once): the same runs and reads, each article
    // decoded into one record the next call overwrites, none kept for the fill.
    Fonti fontiUnaVolta();
    // The same sources for a report that shows of an article only its cell (testoArticolo):
    // of each article only the code and the description kept, by codiceDescrizione, no
    // record by articolo.
    Fonti fontiCodiceDescrizione(long articoliInsieme);
    // The counterparty at record `numero`.
    Controparte controparte(long numero);
    // The counterparties in the order of the name index's entries 1 .. `count`, the index
    // read in runs and each customer once, only its name and deleted mark; a failed read is
    // the fill's (letturaFallita), and what follows it is not read.
    std::vector<Controparte> controparti(long count);
    // Record n of an archive the fill reads: one that cannot be read makes its failure the
    // fill's (the grid lists nothing and says it) and gives an empty record.
    template <class R> R letto(vb::Archive<R>& archivio, long n)
    {
        R r;
        if (archivio.read(n, r) == vb::ReadStatus::Failed)
            nonLetto(forms::archiveErrorText(archivio));
        return r;
    }
    // Keeps `messaggio` as the fill's failure unless one is kept already.
    void nonLetto(std::string messaggio);
    // Whether the fill under way met a record or block it could not read.
    bool letturaFallita() const { return !bloccoIlleggibile_.empty(); }
    // The collected rows into the grid; at least `minimum` rows. When the collectors met a block
    // they could not read, the grid is left empty and the failure said, naming the file.
    void riempi(std::vector<Riga> righe, int minimum = righeMinime);
    // The same, the rows then moved to the end of `scorta`, their texts taken by the grid: the
    // memory of a fill's rows kept for the next one's (see valorizzapreventivi).
    void riempi(std::vector<Riga> righe, std::vector<Riga>& scorta, int minimum = righeMinime);
    // The common load: frame, the PDF folder, the columns.
    void carica(std::span<const report::GridColumn> colonne, bool ricaricaImpostazioni = true);
    virtual std::span<const report::ListingColumn> colonneStampa() const = 0;
    // The schedules' grid and print columns, `scadenza` naming the date column.
    std::array<report::GridColumn, 10> grigliaScadenziario(const char* scadenza) const;
    std::array<report::ListingColumn, 8> stampaScadenziario(const char* scadenza) const;

    Archivi archivi_;
    const VarianteReport& variante_;
    const VarianteReport::Testi& testi_;
    std::array<records::RecContatore, 3> contatori_{};

private:
    class NomiControparti;

    // fonti's articles, each kept for the fill (`tenuti`) or only until the next call.
    Fonti fontiArticoli(long articoliInsieme, bool tenuti);
    // riempi's work, the rows' texts taken by the grid.
    void metti(std::vector<Riga>& righe, int minimum);

    // The message of the first block the collectors could not read since the last fill, and
    // that of the last fill (its grid left empty); "" when every block was read.
    std::string bloccoIlleggibile_;
    std::string nonElencato_;
    // The counterparty names' memory, kept from one fill to the next (see fontiControparti).
    std::shared_ptr<NomiControparti> nomi_;
};

// "Scadenziario preventivi": open documents expired by a date.
class Ambstos : public DocReport
{
public:
    Ambstos(const report::ReportContext& context, const Archivi& archivi,
            const VarianteReport& variante);
    forms::DatePicker text2{*this, "text2", {7140, 7140, 1515, 285}};
    forms::Label Label2{*this, "Label2", {5220, 7200, 1815, 195}};
    forms::ComboBox Combo2{*this,
                           "Combo2",
                           {300, 7440 + 300, 4335, 285},
                           nullptr,
                           forms::ComboBox::Style::DropDownList};
    void elabora() override;

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    std::array<report::ListingColumn, 8> stampa_;
};

// "Scadenziario ordini": the rows of the open orders due from one date to another.
class AmbstosOrdini : public DocReport
{
public:
    AmbstosOrdini(const report::ReportContext& context, const Archivi& archivi,
                  const VarianteReport& variante);
    forms::ControlArray<forms::DatePicker> text2{
        *this, "text2", 2, [](int i) {
            return forms::Rect{9600, 7140 + 300 * i, 1455, 285};
        }};
    forms::ControlArray<forms::Label> Label2{
        *this, "Label2", 2, [](int i) {
            return forms::Rect{8280, 7200 + 300 * i, 1275, 195};
        }};
    forms::ComboBox Combo2{
        *this, "Combo2", {300, 7440, 4335, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    void elabora() override;

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    std::array<report::ListingColumn, 8> stampa_;
};

// "Valorizzazione preventivi": each document's value and the grand total.
class Ambstov : public DocReport
{
public:
    Ambstov(const report::ReportContext& context, const Archivi& archivi,
            const VarianteReport& variante);
    forms::ComboBox Combo1{
        *this, "Combo1", {5220, 7140, 4335, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    void elabora() override;
    // The VAT rates of codes 1 .. 12 and the PDF folder.
    void leggetabpdf();

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    AliquoteIva aliquote_{};
    std::array<report::ListingColumn, 5> stampa_;
    std::vector<Riga> righe_; // the memory of the last computations' rows
};

// "Elenco preventivi": the documents, in summary or line by line.
class Ambstoe : public DocReport
{
public:
    Ambstoe(const report::ReportContext& context, const Archivi& archivi,
            const VarianteReport& variante);
    forms::ComboBox Combo1{
        *this, "Combo1", {5220, 7140, 4335, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo2{
        *this, "Combo2", {5220, 7440, 4335, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    void elabora() override;

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    std::array<report::ListingColumn, 7> stampa_;
};

// "Schede clienti": the lines of each counterparty in a name range.
class Ambston : public DocReport
{
public:
    Ambston(const report::ReportContext& context, const Archivi& archivi,
            const VarianteReport& variante);
    forms::TextBox t_inizio{*this, "t_inizio", {10980, 7140, 3735, 285}};
    forms::TextBox t_fine{*this, "t_fine", {10980, 7440, 3735, 285}};
    forms::ControlArray<forms::Label> Label3{
        *this, "Label3", 2, [](int i) {
            return forms::Rect{9720, 7200 + 300 * i, 1215, 195};
        }};
    forms::ProgressBar srt{*this, "srt", {240, 8040, 6855, 315}};
    void elabora() override;

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    std::array<report::ListingColumn, 7> stampa_;
};

// "Schede articoli": the lines of each article chosen by code, supplier, category and
// description.
class Ambstoa : public DocReport
{
public:
    Ambstoa(const report::ReportContext& context, const Archivi& archivi,
            const VarianteReport& variante);
    forms::TextBox t_inizio{*this, "t_inizio", {10980, 6840, 1815, 285}};
    forms::TextBox t_fine{*this, "t_fine", {10980, 7140, 1815, 285}};
    forms::TextBox Text3{*this, "Text3", {10980, 7440, 3735, 285}};
    forms::ComboBox Combo0{
        *this, "Combo0", {7380, 7140, 1755, 285}, nullptr, forms::ComboBox::Style::DropDownList};
    // The start of a supplier code (the one member, index 1, of its array).
    forms::TextBox Text{*this, "Text", {8520, 7440, 615, 285}};
    forms::ControlArray<forms::Label> Label4{*this, "Label4", 5, [](int i) {
                                                 static constexpr forms::Rect r[5] = {
                                                     {9720, 6900, 1215, 195},
                                                     {9720, 7500, 1215, 195},
                                                     {9720, 7200, 1215, 195},
                                                     {5220, 7200, 2115, 195},
                                                     {5220, 7500, 2115, 195}};
                                                 return r[i];
                                             }};
    forms::ProgressBar srt{*this, "srt", {240, 8040, 6855, 315}};
    void elabora() override;
    // The category list and names from the category table, and the PDF folder.
    void leggecategorie();

protected:
    std::span<const report::ListingColumn> colonneStampa() const override;

private:
    std::array<report::ListingColumn, 7> stampa_;
};

// A program's five windows in the order of its register's buttons 3 to 7: the list, the
// schedule (the order family's by two dates), the valuation, the customer and the article
// cards.
std::array<std::unique_ptr<DocReport>, 5> finestreReport(const report::ReportContext& context,
                                                         const Archivi& archivi,
                                                         const VarianteReport& variante);

// The four windows of the programs of goods held for others, in the order of their buttons 3,
// 4, 6 and 7: the list, the schedule by two dates, the customer and the article cards.
std::array<std::unique_ptr<DocReport>, 4> finestreCustodia(const report::ReportContext& context,
                                                           const Archivi& archivi,
                                                           const VarianteReport& variante);
// The index among those four of register button 3, 4, 6 or 7; -1 for another button.
int finestraCustodia(int bottone);

// Those four windows of program `p` (a program skeleton over the archives of goods held for
// others: `files().arc` the documents), over its masters, code tables and first-activation
// flag, each kept by `tieni` (the program's `own`) and showing `principale` again when it
// closes.
template <class P, class K>
std::array<DocReport*, 4> finestreCustodiaDi(P& p, const VarianteReport& variante,
                                             forms::Form& principale, K&& tieni)
{
    auto& f = p.files();
    const Archivi archivi{f.tot,
                          f.cli,
                          f.src,
                          f.art,
                          f.sra,
                          lettoreOrdini(f.arc, f.tot, variante.documenti),
                          [&p]() -> const archives::CodeTables& {
                              p.caricatabelle();
                              return p.tabelle();
                          },
                          p.primaattivazione};
    auto finestre = finestreCustodia(p.reportContext(), archivi, variante);
    std::array<DocReport*, 4> tenute{};
    for (size_t i = 0; i < finestre.size(); ++i) {
        tenute[i] = &tieni(std::move(finestre[i]));
        tenute[i]->showOnClose(principale);
    }
    return tenute;
}

} // namespace amb::docreports
