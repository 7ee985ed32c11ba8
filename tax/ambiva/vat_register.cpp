/*
 * Turns the invoices of one side, sales or purchases, into carry-forward sums and finished text
 * rows. One pass reads the counter, then each invoice header, its second part and its party, and
 * hands the document to the calculation, which decides by registration date whether to carry it,
 * list it or drop it. Listing a document adds its rows and its period totals in the same step. A
 * closing row follows the last document, and a failed read empties the whole result.
 */
#include "tax/ambiva/vat_register.h"

#include "common/archives/code_tables.h"
#include "common/printing/number_format.h"
#include "platform/vb/checked_runs.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/scan.h"
#include "platform/vb/strings.h"

#include <string_view>

namespace ambiva {

using amb::records::CounterSlot;
using amb::records::RecCliente;
using amb::records::RecContatore;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using amb::records::RecFornitore;

// Position 0 stays a pair of empty texts, so that the line number k indexes the table directly.
Descrizioni descrizioniRegistro(const amb::archives::CodeTables& tables, TipoRegistro tipo)
{
    Descrizioni d;
    for (int k = 1; k <= 16; ++k) {
        const amb::archives::ExemptionCode e =
            tipo == TipoRegistro::Acquisti ? tables.exemptionReceived(k) : tables.exemptionIssued(k);
        d[static_cast<size_t>(k)] = {e.articolo, e.descrizione};
    }
    return d;
}

namespace {

// The four heading lines of a customer or supplier, 40 characters each, as the kept master
// record holds them.
struct Anagrafica
{
    // Views own no text: they hold only while the party record they were taken from is kept, so
    // the rows copy them into their own strings.
    std::string_view riga1, riga2, indirizzo, citta;
};

// The members the register reads of an invoice and its second part.
struct Documento
{
    RecFattura h;
    RecFattura2 h2;
    double imponibile(int k) const
    {
        return k <= 8 ? h.imponibile[static_cast<size_t>(k - 1)]
                      : h2.imponibile[static_cast<size_t>(k - 9)];
    }
    double imposta(int k) const
    {
        return k <= 8 ? h.imposta[static_cast<size_t>(k - 1)]
                      : h2.imposta[static_cast<size_t>(k - 9)];
    }
    double esente(int k) const
    {
        return k <= 8 ? h.esente[static_cast<size_t>(k - 1)] : h2.esente[static_cast<size_t>(k - 9)];
    }
};

// Holds references to the settings, choice, descriptions and result, which must outlive it.
// Documents are passed in one after the other, then chiudi is called once to add the last row.
class Calcolo
{
public:
    Calcolo(const amb::printing::Settings& s, const SceltaRegistro& scelta,
            const Descrizioni& descrizioni, Registro& out)
        : s_(s), scelta_(scelta), descrizioni_(descrizioni), out_(out),
          annoNumero_(scelta.tipo == TipoRegistro::Vendite && vb::val(s.generale.annonumero) == 1)
    {
    }

    // One document of the chosen register, already counted in the protocol.
    void documento(long n, const Documento& d, int protocollo, const Anagrafica& a)
    {
        const double segno = amb::records::notaCredito(d.h) ? -1 : 1;
        const std::string& data = d.h.dataregistrazione;
        // The keys are "yyyymmdd", so comparing text compares dates, and both ends of the period
        // are included. With a carry-forward date of 20240101 and a period of 20240301 to
        // 20240331, 20240215 is carried, 20240301 is listed, and 20231230 and 20240401 are
        // dropped.
        if (data < scelta_.datainizio) {
            if (!(data < scelta_.datariporto))
                riporta(d, segno);
            return;
        }
        if (data > scelta_.datafine)
            return;
        // Written only when a first document is listed, so a period without documents has the
        // closing row alone.
        if (!riportoScritto_) {
            riga(righeRiporto("Riporto", out_.totriporto, nullptr));
            riportoScritto_ = true;
        }
        elenca(n, d, segno, protocollo, a);
    }

    void chiudi() { riga(righeRiporto("A riportare", out_.totriporto, &out_.totperiodo)); }

private:
    void riga(RigaRegistro r) { out_.righe.push_back(std::move(r)); }

    // Taxable and exempt amounts share the first column of the totals, hence 32 positions there
    // against 16 for VAT. Taxable 100, exempt 50 and VAT 22 give 150 in column 7, 22 in column 8
    // and 172 in column 5. The opening row passes null for the second table, the closing one adds
    // the period to the carry-forward.
    RigaRegistro righeRiporto(const char* parola, const TotaliRegistro& a, const TotaliRegistro* b)
    {
        double t1 = 0, t2 = 0;
        for (size_t i = 1; i <= 32; ++i)
            t1 += a[i][0] + (b ? (*b)[i][0] : 0);
        for (size_t i = 1; i <= 16; ++i)
            t2 += a[i][1] + (b ? (*b)[i][1] : 0);
        RigaRegistro r;
        r[4] = parola;
        r[5] = amb::printing::formimporto(s_, t1 + t2);
        r[7] = amb::printing::formimporto(s_, t1);
        r[8] = amb::printing::formimporto(s_, t2);
        return r;
    }

    void riporta(const Documento& d, double segno)
    {
        for (int k = 1; k <= 12; ++k) {
            const double imp = segno * d.imponibile(k), iva = segno * d.imposta(k);
            if (imp != 0 || iva != 0) {
                out_.totriporto[static_cast<size_t>(k)][0] += imp;
                out_.totriporto[static_cast<size_t>(k)][1] += iva;
            }
        }
        for (int k = 1; k <= 12; ++k) {
            const double es = segno * d.esente(k);
            if (es != 0)
                out_.totriporto[static_cast<size_t>(16 + k)][0] += es;
        }
    }

    // The document's rows, made in place at the end of the register: the first with its
    // dates, number, total and the party's first line, one per VAT or exempt line and one per
    // party line, down to the last row that holds a text.
    void elenca(long n, const Documento& d, double segno, int protocollo, const Anagrafica& a)
    {
        std::vector<RigaRegistro>& righe = out_.righe;
        const size_t primo = righe.size();
        // Gives the document's row i, counted from 1, adding empty rows until it exists. Adding
        // can move the vector's storage, so a reference obtained here must not be used after a
        // later call; the first row is therefore filled inside its own block.
        auto rigaDi = [&](size_t i) -> RigaRegistro& {
            while (righe.size() < primo + i)
                righe.emplace_back();
            return righe[primo + i - 1];
        };
        {
            RigaRegistro& prima = rigaDi(1);
            prima[0] = scelta_.protocolloInterno ? std::to_string(protocollo)
                                                 : vb::trim(vb::str(d.h.protocollo));
            prima[1] = vb::shownFromYmd(d.h.dataregistrazione);
            prima[2] = vb::trimView(d.h.numero);
            // Number 12 issued on 20240305 becomes "12/2024".
            if (annoNumero_)
                prima[2].append("/").append(vb::left(d.h.dataemissione, 4));
            prima[3] = vb::shownFromYmd(d.h.dataemissione);
            prima[4] = a.riga1;
            double totale = 0;
            for (int k = 1; k <= 12; ++k)
                totale += d.imponibile(k) + d.imposta(k) + d.esente(k);
            prima[5] = amb::printing::formimporto(s_, segno * totale);
        }
        // Starts at 0 so that the first amount line shares the row holding the dates and number.
        // VAT lines come first and exempt lines carry on the same count: two VAT lines and one
        // exempt line fill rows 1 to 3.
        size_t r = 0;
        const auto& desc = descrizioni_;
        for (int k = 1; k <= 12; ++k) {
            const double imp = segno * d.imponibile(k), iva = segno * d.imposta(k);
            if (imp == 0 && iva == 0)
                continue;
            RigaRegistro& riga = rigaDi(++r);
            riga[6] = desc[static_cast<size_t>(k)][1];
            riga[7] = amb::printing::formimporto(s_, imp);
            riga[8] = amb::printing::formimporto(s_, iva);
            out_.totperiodo[static_cast<size_t>(k)][0] += imp;
            out_.totperiodo[static_cast<size_t>(k)][1] += iva;
        }
        for (int k = 1; k <= 12; ++k) {
            const double es = segno * d.esente(k);
            if (es == 0)
                continue;
            RigaRegistro& riga = rigaDi(++r);
            riga[6] = desc[static_cast<size_t>(k)][0];
            riga[7] = amb::printing::formimporto(s_, es);
            out_.totperiodo[static_cast<size_t>(16 + k)][0] += es;
        }
        if (scelta_.indirizzi) {
            // Party lines run down beside the amounts from row 2 and add rows when the amounts are
            // fewer. One VAT line with the city below it makes two rows, the second without
            // amounts.
            rigaDi(2)[4] = a.riga2;
            rigaDi(3)[4] = a.indirizzo;
            rigaDi(4)[4] = a.citta;
        } else {
            rigaDi(2)[4] = a.citta;
        }
        auto vuota = [](const RigaRegistro& riga) {
            for (size_t c = 0; c <= 8; ++c)
                if (!vb::trimView(riga[c]).empty())
                    return false;
            return true;
        };
        // Only trailing empty rows go; an empty one between two filled rows stays, and so does the
        // document's first row.
        while (righe.size() > primo + 1 && vuota(righe.back()))
            righe.pop_back();
        // Every row of a document gets the same key, by which the printout later finds where the
        // document ends.
        const std::string chiave = " " + std::to_string(n);
        for (size_t i = primo; i < righe.size(); ++i)
            righe[i][colonnaChiave] = chiave;
    }

    const amb::printing::Settings& s_;
    const SceltaRegistro& scelta_;
    const Descrizioni& descrizioni_;
    Registro& out_;
    // Sales numbers shown with their year.
    bool annoNumero_;
    bool riportoScritto_ = false;
};

// Customers and suppliers name their two heading lines differently; the address and city fields
// are common to both.
template <class Party>
Anagrafica anagrafica(const Party& p)
{
    if constexpr (std::is_same_v<Party, RecCliente>)
        return {p.ragsoc1, p.ragsoc2, p.indirizzo, p.citta};
    else
        return {p.nome, p.intestazione, p.indirizzo, p.citta};
}

// The members listed are the party fields the lookup fetches, so they must include the four that
// anagrafica reads for the same type. A false result means that a read failed.
template <class Party, auto... members>
bool passo(Calcolo& calcolo, const SceltaRegistro& scelta, InvoiceArchives& a,
           vb::Archive<Party>& parti, CounterSlot slot)
{
    RecContatore c;
    if (a.tot.read(slot, c) == vb::ReadStatus::Failed)
        return false;
    const long count = c.count;
    vb::Archive<RecFattura>& testate = scelta.tipo == TipoRegistro::Acquisti ? a.ftr : a.fte;
    vb::Archive<RecFattura2>& seconde = scelta.tipo == TipoRegistro::Acquisti ? a.f2r : a.f2e;
    vb::CheckedRuns<RecFattura> runs(testate, count);
    vb::CheckedRuns<RecFattura2> runs2(seconde, count);
    // A party number that reads no record (0, past the end) gives empty party lines.
    vb::Masters<Party, members...> anagrafiche(parti);
    // One document is reused for the whole loop and only the fields named in the two into calls
    // are refreshed. A field newly used by the calculation has to be added there, or it would not
    // follow the current invoice.
    Documento d;
    int protocollo = 0;
    for (long n = 1; n <= count; ++n) {
        std::string_view bytes;
        if (!runs.bytes(n, bytes))
            return false;
        const vb::RecordBytes<RecFattura> h(bytes);
        const int registro = h.get<&RecFattura::registroiva>();
        // The record counts registers from 0 and the choice from 1, since 0 there takes them all:
        // choice 2 keeps the invoices stored with 1.
        if (scelta.registro != 0 && scelta.registro != registro + 1)
            continue;
        ++protocollo;
        if (h.get<&RecFattura::eliminata>() != 0)
            continue;
        h.into<&RecFattura::numcli, &RecFattura::numero, &RecFattura::dataregistrazione,
               &RecFattura::dataemissione, &RecFattura::imponibile, &RecFattura::imposta,
               &RecFattura::esente, &RecFattura::notacredito, &RecFattura::protocollo>(d.h);
        std::string_view bytes2;
        if (!runs2.bytes(n, bytes2))
            return false;
        vb::RecordBytes<RecFattura2>(bytes2)
            .into<&RecFattura2::imponibile, &RecFattura2::imposta, &RecFattura2::esente>(d.h2);
        const Anagrafica p = anagrafica(anagrafiche(d.h.numcli));
        // The lookup returns a record and no status, so the archive's error state is what tells a
        // failed read from a party with empty lines.
        if (parti.file().err())
            return false;
        calcolo.documento(n, d, protocollo, p);
    }
    return true;
}

} // namespace

bool elaboraregistro(const amb::printing::Settings& settings, VatFiles& files,
                     const SceltaRegistro& scelta, const Descrizioni& descrizioni, Registro& out)
{
    // Emptied before the calculation starts, which writes straight into it through a reference.
    out = Registro{};
    Calcolo calcolo(settings, scelta, descrizioni, out);
    const bool letto =
        scelta.tipo == TipoRegistro::Acquisti
            ? passo<RecFornitore, &RecFornitore::nome, &RecFornitore::intestazione,
                    &RecFornitore::indirizzo, &RecFornitore::citta>(
                  calcolo, scelta, files.corrente, files.forn, CounterSlot::FattureRicevute)
            : passo<RecCliente, &RecCliente::ragsoc1, &RecCliente::ragsoc2, &RecCliente::indirizzo,
                    &RecCliente::citta>(calcolo, scelta, files.corrente, files.cli,
                                        CounterSlot::FattureEmesse);
    if (!letto) {
        // Drops the rows and sums gathered before the failed read, so a caller never gets a
        // partial register.
        out = Registro{};
        return false;
    }
    calcolo.chiudi();
    return true;
}

} // namespace ambiva
