/*
 * Builds the rows of a verification list with one pass over the archive of the company in use and,
 * for invoices, one over the second company's. Within a pass a filter picks records by their
 * stored bytes, and a second callback turns a picked document into a row. Both passes append to
 * the same list, so the row limit covers the two companies together.
 */
#include "tax/ambdope/verification_list.h"

#include "common/printing/number_format.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "tax/ambdope/document_scan.h"
#include "tax/ambdope/verification_marks.h"

namespace ambdope {

using amb::records::RecFattura;

namespace {

const char* siNo(bool si)
{
    return si ? "SI" : "NO";
}

// One pass over one archive of one company; false when a file could not be read.
bool passa(CompanyArchives& set, int azienda, const Verifica& in, ListaVerifica& out)
{
    const bool scontrini = in.modo == modoRicevute;
    const Archivio archivio = in.modo == modoFattureRicevute ? Archivio::Ricevute
                              : scontrini                    ? Archivio::RicevuteFiscali
                                                             : Archivio::Emesse;
    return documenti(
        set, archivio,
        [&](const vb::RecordBytes<RecFattura>& t) {
            // Empty, deleted and other years' records are dropped before the limit is looked at,
            // so they can't mark the list as cut. The year is the first four characters of the
            // stored date: "20140315" counts for 2014.
            if (t.empty() || t.get<&RecFattura::eliminata>() != 0 ||
                vb::val(vb::left(std::string(t.stored<&RecFattura::dataregistrazione>()), 4)) !=
                    in.anno)
                return Scelta::Salta;
            // The heading takes one of the 25,000 rows: with 24,999 documents listed, one more
            // match sets `tagliata`, while exactly 24,999 leave it false.
            if (static_cast<int>(out.righe.size()) + 1 >= limiteVerifica) {
                out.tagliata = true;
                return Scelta::Ferma;
            }
            return Scelta::Prendi;
        },
        [&](const DocumentoLetto& d) {
            // Receipts have no second record: their lines 9 to 12 read as 0.
            double imponibile = 0;
            double iva = 0;
            double esente = 0;
            for (std::size_t i = 0; i < 12; ++i) {
                imponibile += d.imponibile[i];
                iva += d.imposta[i];
                esente += d.esente[i];
            }
            RigaVerifica& r = out.righe.emplace_back();
            r.cella[0] = d.h.numero;
            r.cella[1] = vb::shownFromYmd(d.h.dataemissione);
            r.cella[2] = vb::shownFromYmd(d.h.dataregistrazione);
            r.cella[3] = d.c.nome();
            r.cella[4] = d.c.codicefiscale();
            r.cella[5] = d.c.partitaiva();
            // Receipts show one gross amount and no VAT: 100 taxable, 10 exempt and 22 VAT give
            // 132, where an invoice gives 110 and, in the next cell, 22.
            r.cella[6] = amb::printing::formimporto(
                in.settings, scontrini ? imponibile + esente + iva : imponibile + esente);
            r.cella[7] = scontrini ? std::string() : amb::printing::formimporto(in.settings, iva);
            // A column without a field stays empty, as 9 to 11 do for receipts. Column 12 has one
            // in every mode, so `rossa` can be taken from its text.
            for (int col = primaColonnaSegni; col <= colonnaElenca; ++col)
                if (const Campo campo = camposegno(in.modo, col))
                    r.cella[static_cast<std::size_t>(col)] =
                        siNo(segnato(in.modo, col, d.h.*campo));
            r.cella[colonnaChiave] = chiavedocumento(azienda, d.n);
            r.rossa = r.cella[colonnaElenca] == "NO";
            // Kept as stored, not as shown in the cells: `scrivisegno` compares them with the
            // record's own fields before it writes.
            r.numero = d.h.numero;
            r.registrazione = d.h.dataregistrazione;
            r.tipoNoleggio = d.h.leasing;
            r.azienda = azienda;
            r.record = d.n;
            return true;
        });
}

} // namespace

std::string chiavedocumento(int azienda, long record)
{
    return std::to_string(azienda) + vb::right("00000" + std::to_string(record), 5);
}

bool caricaverifica(const Verifica& in, ListaVerifica& out)
{
    // The rows' memory is kept from one load to the next: a list loaded again fills it in
    // place instead of growing anew.
    out.righe.clear();
    out.tagliata = false;
    // An unknown mode gives an empty list and counts as success; `passa` would otherwise read it
    // as issued invoices.
    if (in.modo != modoFattureEmesse && in.modo != modoRicevute && in.modo != modoFattureRicevute)
        return true;
    bool letto = passa(in.corrente, 0, in, out);
    // The second company's receipts are never listed.
    if (letto && !out.tagliata && in.seconda && in.modo != modoRicevute)
        letto = passa(*in.seconda, 1, in, out);
    if (!letto) {
        out.righe.clear();
        out.tagliata = false;
    }
    return letto;
}

} // namespace ambdope
