#include "common/docreports/docreports.h"

#include "platform/forms/application.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/scan.h"

#include "platform/forms/dialogs.h"
#include "platform/vb/strings.h"
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace amb::docreports {

const VarianteReport variantePreventivi{
    records::CounterSlot::Preventivi,
    records::CounterSlot::Clienti,
    "Dal preventivo numero",
    "Al preventivo numero",
    "Al preventivo  numero",
    "Preventivo",
    "Descrizione preventivo",
    "Cliente",
    {"Tutti i preventivi", "Solo preventivi da accettare", "Solo preventivi accettati"},
    {"Scadenziario preventivi", "Stampa scadenziario preventivi", "Scadenziario preventivi",
     "scadenziariopreventivi.pdf"},
    {"Valorizzazione preventivi", "Stampa valorizzazione preventivi", "Valorizzazione preventivi",
     "valorepreventivi.pdf"},
    {"Elenco preventivi", "Stampa elenco preventivi", "Elenco preventivi", "elencopreventivi.pdf"},
    {"Schede clienti", "Stampa schede clienti", "Schede clienti", "schedeclienti.pdf"},
    {"Schede articoli", "Stampa schede articoli", "Schede articoli", "schedearticoli.pdf"},
    "Preventivi scaduti al",
    "Dal cliente",
    "Al cliente",
    "clienti e/o i preventivi e clic sul bottone",
    "articoli e/o i preventivi e clic sul bottone",
};

const VarianteReport varianteOrdini{
    records::CounterSlot::OrdiniClienti,
    records::CounterSlot::Clienti,
    "Dall'ordine numero",
    "All'ordine numero",
    "All'ordine numero",
    "Ordine",
    "Descrizione ordine",
    "Cliente",
    {"Tutti gli ordini", "Solo ordini da evadere", "Solo ordini evasi"},
    {"Scadenziario ordini", "Stampa scadenziario ordini clienti", "Scadenziario ordini clienti",
     "scadenziarioordini.pdf"},
    {"Valorizzazione ordini", "Stampa valorizzazione ordini", "Valorizzazione ordini",
     "valoreordini.pdf"},
    {"Elenco ordini", "Stampa elenco ordini", "Elenco ordini", "elencoordini.pdf"},
    {"Schede clienti", "Stampa schede clienti", "Schede clienti", "schedeclienti.pdf"},
    {"Schede articoli", "Stampa schede articoli", "Schede articoli", "schedearticoli.pdf"},
    "",
    "Dal cliente",
    "Al cliente",
    "clienti e/o gli ordini e clic sul bottone",
    "articoli e/o gli ordini e clic sul bottone",
    Famiglia::Ordini,
    "Ordinato",
    "Evaso",
};

const VarianteReport varianteOrdiniFornitori{
    records::CounterSlot::OrdiniFornitori,
    records::CounterSlot::Fornitori,
    "Dall'ordine numero",
    "All'ordine numero",
    "All'ordine numero",
    "Ordine",
    "Descrizione ordine",
    "Fornitore",
    {"Tutti gli ordini", "Solo ordini da evadere", "Solo ordini evasi"},
    {"Scadenziario ordini", "Stampa scadenziario ordini fornitori", "Scadenziario ordini fornitori",
     "scadenziariofornitori.pdf"},
    {"Valorizzazione ordini", "Stampa valorizzazione ordini", "Valorizzazione ordini",
     "valoreordini.pdf"},
    {"Elenco ordini", "Stampa elenco ordini", "Elenco ordini", "elencoordini.pdf"},
    {"Schede fornitori", "Stampa schede fornitori", "Schede fornitori", "schedefornitori.pdf"},
    {"Schede articoli", "Stampa schede articoli", "Schede articoli", "schedearticoli.pdf"},
    "",
    "Dal fornitore",
    "Al fornitore",
    "fornitori e/o gli ordini e clic sul bottone",
    "articoli e/o gli ordini e clic sul bottone",
    Famiglia::Ordini,
    "Ordinato",
    "Evaso",
    false,
    nullptr,
    nullptr,
    nullptr,
    true,
};

DocReport::DocReport(const report::ReportContext& context, const Archivi& archivi,
                     const VarianteReport& variante, std::string name,
                     const VarianteReport::Testi& t)
    : report::ReportWindow(context, std::move(name), t.caption), archivi_(archivi),
      variante_(variante), testi_(t)
{
    for (int i = 0; i < 2; ++i) {
        Text1[i].setMaxLength(15);
    }
    Label1[0].setCaption(variante.dal);
    Label1[1].setCaption(variante.al);
    Text1.KeyPress = [this](int i, int& key) {
        Text1_KeyPress(Text1, i, key, contatori_[1].count);
    };
    // The collectors read through this reader, which keeps the first block they could not read.
    archivi_.leggi = [this, leggi = std::move(archivi_.leggi)](long n, const Lettura& cosa,
                                                               Blocco& b) {
        leggi(n, cosa, b);
        if (!b.illeggibile.empty())
            nonLetto(b.illeggibile);
    };
}

void DocReport::stampa(int modo)
{
    // A grid left empty by a block that could not be read prints nothing.
    if (!nonElencato_.empty()) {
        app().msgBox(nonElencato_, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
        return;
    }
    report::ReportWindow::stampa(modo);
}

void DocReport::carica(std::span<const report::GridColumn> colonne, bool ricaricaImpostazioni)
{
    loadFrame(colonne, ricaricaImpostazioni);
}

report::ReportWindow::PrintSpec DocReport::printSpec() const
{
    return {colonneStampa(), testi_.titolo, testi_.domanda, testi_.pdf};
}

std::array<report::GridColumn, 10> DocReport::grigliaScadenziario(const char* scadenza) const
{
    return {{
        {variante_.documento, 900},
        {"Data", 1000},
        {variante_.descrizioneScadenziario ? variante_.descrizioneScadenziario
                                           : variante_.descrizioneDocumento,
         1900},
        {scadenza, 1000},
        {variante_.controparte, 3400},
        {"Articolo", 3765},
        {variante_.quantita, 1100, forms::Alignment::Right},
        {variante_.valoreElenco ? variante_.valoreElenco : variante_.valore, 0,
         forms::Alignment::Right},
        {"", -1},
        {"", -1},
    }};
}

std::array<report::ListingColumn, 8> DocReport::stampaScadenziario(const char* scadenza) const
{
    return {{{"Numero", 8, 0},
             {"Data", 10, 0},
             {"Descrizione", 19, 0},
             {scadenza, 10, 0},
             {variante_.controparte, 19, 0},
             {"Articolo", 23, 0},
             {variante_.quantita, 10, 2},
             {variante_.valore, 10, 2}}};
}

void DocReport::leggicontatori()
{
    contatori_[0] = archivi_.tot.read(records::CounterSlot::Articoli);
    contatori_[1] = archivi_.tot.read(variante_.documenti);
    contatori_[2] = archivi_.tot.read(variante_.controparti);
}

void DocReport::intervalloIniziale()
{
    leggicontatori();
    Text1[0].setText("1");
    Text1[1].setText(std::to_string(contatori_[1].count));
}

std::function<void()> DocReport::ricalcolaSeArmato()
{
    return [this] {
        if (guardia == 1)
            elabora();
    };
}

Intervallo DocReport::intervallo() const
{
    return {rangeValue(Text1[0]), rangeValue(Text1[1])};
}

// The counterparty names of a fill by record number, each customer's record read once, alone,
// as vb::Masters reads a run of one (the same read, failing the same way when what lay inside
// the file when the fill began does not come back), into one buffer, only the name decoded.
// The names a fill met are emptied when the next begins; their memory, the buffer's and the
// table's stay, so that a fill takes no fresh memory for what the last one held.
class DocReport::NomiControparti
{
public:
    // A fill's beginning over customers 1 .. `clienti` of `cli`: no name known.
    void inizia(vb::Archive<records::RecCliente>& cli, long clienti)
    {
        for (const long n : tenuti_)
            nomi_[static_cast<size_t>(n)].clear();
        tenuti_.clear();
        runs_.emplace(cli, clienti, 1);
    }
    // The place of name n (1 .. clienti), empty until the fill made it; the table grows to the
    // numbers asked for.
    std::string& di(long n)
    {
        const auto at = static_cast<size_t>(n);
        if (nomi_.size() <= at)
            nomi_.resize(at + 1);
        return nomi_[at];
    }
    // Name n made: emptied when the next fill begins.
    void fatto(long n) { tenuti_.push_back(n); }
    // Customer n's name as stored (an empty record's past the end of the file).
    const std::string& letto(long n)
    {
        using records::RecCliente;
        constexpr auto lunghezza = static_cast<size_t>(RecCliente::length);
        if (buffer_.size() < lunghezza)
            buffer_.resize(lunghezza);
        std::size_t got = 0;
        runs_->read(n - 1, buffer_.data(), got); // one that failed keeps what came back
        if (got == 0)
            return nessuno_.ragsoc1;
        vb::decodeMembers<RecCliente, &RecCliente::ragsoc1>(
            std::string_view(buffer_.data(), got).substr(0, lunghezza), cliente_);
        return cliente_.ragsoc1;
    }
    // Whether a record asked for lay inside the file and could not be read.
    bool fallito() const { return runs_->failed(); }

private:
    std::vector<std::string> nomi_; // by number
    std::vector<long> tenuti_;      // the numbers whose names the fill made
    std::optional<vb::detail::MasterRuns<records::RecCliente>> runs_;
    std::string buffer_;
    records::RecCliente cliente_;
    const records::RecCliente nessuno_{};
};

Fonti DocReport::fontiControparti()
{
    Fonti f;
    const long clienti = contatori_[2].count;
    // Each counterparty's name read once per fill: of a customer only its name decoded, from
    // its own record. The names' memory is the last fill's when no Fonti holds it any more.
    if (!nomi_ || nomi_.use_count() > 1)
        nomi_ = std::make_shared<NomiControparti>();
    nomi_->inizia(archivi_.cli, clienti);
    f.nomeControparte = [this, clienti, nomi = nomi_](long n) {
        if (n < 1 || n > clienti)
            return std::string();
        std::string& nome = nomi->di(n);
        if (nome.empty()) {
            if (archivi_.controparte || !archivi_.cli.isOpen()) {
                nome = vb::padRight(controparte(n).nome, 40);
            } else {
                nome = vb::padRight(nomi->letto(n), 40);
                if (nomi->fallito())
                    nonLetto(forms::archiveErrorText(archivi_.cli));
            }
            nomi->fatto(n);
        }
        return nome;
    };
    f.articoli = contatori_[0].count;
    return f;
}

Fonti DocReport::fonti(long articoliInsieme)
{
    return fontiArticoli(articoliInsieme, true);
}

Fonti DocReport::fontiUnaVolta()
{
    return fontiArticoli(64, false);
}

Fonti DocReport::fontiArticoli(long articoliInsieme, bool tenuti)
{
    Fonti f = fontiControparti();
    // Each article's bytes read once per fill, in runs (or alone), only the members the reports
    // read decoded: kept per article, or into one record each call overwrites.
    using records::RecArticolo;
    auto articoli =
        std::make_shared<vb::Masters<RecArticolo, &RecArticolo::codice, &RecArticolo::descrizione,
                                     &RecArticolo::categoria, &RecArticolo::codfornitore1,
                                     &RecArticolo::codfornitore2, &RecArticolo::codfornitore3,
                                     &RecArticolo::eliminato>>(archivi_.art, LONG_MAX,
                                                                articoliInsieme);
    f.articolo = [this, articoli, tenuti](long n) -> const records::RecArticolo& {
        static const records::RecArticolo nessuno{};
        if (n < 1) {
            (void)letto(archivi_.art, n); // its failure, if any, is the fill's
            return nessuno;
        }
        const records::RecArticolo& a = tenuti ? (*articoli)(n) : articoli->once(n);
        if (articoli->failed())
            nonLetto(forms::archiveErrorText(archivi_.art));
        return a;
    };
    return f;
}

Fonti DocReport::fontiCodiceDescrizione(long articoliInsieme)
{
    Fonti f = fontiControparti();
    // Each article read once per fill, in the same runs, of its bytes only the code and the
    // description kept.
    using records::RecArticolo;
    auto articoli =
        std::make_shared<vb::MasterMembers<RecArticolo, &RecArticolo::codice,
                                           &RecArticolo::descrizione>>(archivi_.art, LONG_MAX,
                                                                       articoliInsieme);
    f.codiceDescrizione = [this, articoli](long n) {
        std::string codice;
        std::string descrizione;
        if (n < 1) {
            (void)letto(archivi_.art, n); // its failure, if any, is the fill's
        } else {
            codice = articoli->get<&RecArticolo::codice>(n);
            descrizione = articoli->get<&RecArticolo::descrizione>(n);
            if (articoli->failed())
                nonLetto(forms::archiveErrorText(archivi_.art));
        }
        return std::string(vb::trimView(codice)) + " " + vb::padRight(descrizione, 40);
    };
    return f;
}

Controparte DocReport::controparte(long numero)
{
    if (archivi_.controparte) {
        Controparte c = archivi_.controparte(numero);
        if (!c.illeggibile.empty())
            nonLetto(c.illeggibile);
        return c;
    }
    const records::RecCliente c = letto(archivi_.cli, numero);
    return {numero, c.ragsoc1, c.eliminato != 0, {}};
}

std::vector<Controparte> DocReport::controparti(long count)
{
    std::vector<Controparte> out;
    out.reserve(static_cast<size_t>(std::max(0L, count)));
    vb::CheckedRuns<records::RecIndice> indice(archivi_.src, count);
    // Each customer's bytes read once, in runs, only its name and deleted mark kept and decoded.
    using records::RecCliente;
    vb::MasterMembers<RecCliente, &RecCliente::ragsoc1, &RecCliente::eliminato> clienti(
        archivi_.cli);
    for (long i = 1; i <= count; ++i) {
        std::string_view bytes;
        if (!indice.bytes(i, bytes)) {
            nonLetto(forms::archiveErrorText(archivi_.src));
            break;
        }
        const long numero =
            vb::RecordBytes<records::RecIndice>(bytes).get<&records::RecIndice::numrec>();
        if (archivi_.controparte || numero < 1) {
            out.push_back(controparte(numero));
            continue;
        }
        std::string nome = clienti.get<&RecCliente::ragsoc1>(numero);
        if (clienti.failed()) {
            nonLetto(forms::archiveErrorText(archivi_.cli));
            break;
        }
        out.push_back({numero, std::move(nome), clienti.get<&RecCliente::eliminato>(numero) != 0,
                       {}});
    }
    return out;
}

void DocReport::nonLetto(std::string messaggio)
{
    if (bloccoIlleggibile_.empty())
        bloccoIlleggibile_ = std::move(messaggio);
}

void DocReport::riempi(std::vector<Riga> righe, int minimum)
{
    metti(righe, minimum);
}

void DocReport::riempi(std::vector<Riga> righe, std::vector<Riga>& scorta, int minimum)
{
    metti(righe, minimum);
    for (Riga& g : righe)
        scorta.push_back(std::move(g));
}

void DocReport::metti(std::vector<Riga>& righe, int minimum)
{
    // A block that could not be read would leave its document out, or some of its lines: the
    // grid lists nothing and the failure is said, naming the file.
    nonElencato_ = std::move(bloccoIlleggibile_);
    bloccoIlleggibile_.clear();
    if (!nonElencato_.empty()) {
        endFill(minimum);
        app().msgBox(nonElencato_, forms::MsgStyle::OkOnly | forms::MsgIcon::Critical,
                     forms::titleAttenzione);
        return;
    }
    // The rows' texts are taken over by the grid, not copied.
    for (Riga& g : righe) {
        const int r = nextRow();
        if (r < 0)
            break;
        for (size_t c = 0; c < g.size() && static_cast<int>(c) < elenco.cols(); ++c)
            if (!g[c].empty())
                elenco.setTextMatrix(r, static_cast<int>(c), std::move(g[c]));
    }
    endFill(minimum);
}

std::array<std::unique_ptr<DocReport>, 5> finestreReport(const report::ReportContext& context,
                                                         const Archivi& archivi,
                                                         const VarianteReport& variante)
{
    std::unique_ptr<DocReport> scadenziario;
    if (variante.famiglia == Famiglia::Ordini)
        scadenziario = std::make_unique<AmbstosOrdini>(context, archivi, variante);
    else
        scadenziario = std::make_unique<Ambstos>(context, archivi, variante);
    return {std::make_unique<Ambstoe>(context, archivi, variante), std::move(scadenziario),
            std::make_unique<Ambstov>(context, archivi, variante),
            std::make_unique<Ambston>(context, archivi, variante),
            std::make_unique<Ambstoa>(context, archivi, variante)};
}

} // namespace amb::docreports
