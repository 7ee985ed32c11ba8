/*
 * Opens and closes the supplier program's archives and answers what its windows ask about a
 * supplier or an invoice. `findReference` searches archives that `open` has already opened, and
 * its result gives `referenceMessage` the wording to show. The other helpers work on records or
 * text passed to them and touch no file.
 */
#include "masters/ambfor/supplier_files.h"

#include "common/archives/reference_search.h"
#include "common/docedit/window_behaviour.h"
#include "platform/vb/strings.h"

namespace ambfor {

using amb::records::CounterSlot;

void SupplierFiles::open(const vb::Installation& install, int company)
{
    auto path = [&](const char* ext) {
        return install.companyFile(company, std::string("ambrelo.") + ext);
    };
    tot.open(path("tot"));
    fornitori.open(path("for"));
    srf.open(path("srf"));
    con.open(path("con"));
    ftr.open(path("ftr"));
    f2r.open(path("f2r"));
    orf.open(path("orf"));
    mag.open(path("mag"));
}

void SupplierFiles::close()
{
    tot.close();
    fornitori.close();
    srf.close();
    con.close();
    ftr.close();
    f2r.close();
    orf.close();
    mag.close();
}

Reference findReference(SupplierFiles& files, long numero)
{
    using amb::archives::Search;
    using namespace amb::records;
    // The number of records to search comes from the counters archive, read when each search
    // starts.
    auto count = [&](CounterSlot s) { return static_cast<long>(files.tot.read(s).count); };
    Search s = amb::archives::anyRecord(
        files.ftr, count(CounterSlot::FattureRicevute),
        [&](vb::RecordBytes<RecFattura> f) { return f.get<&RecFattura::numcli>() == numero; });
    Reference found = Reference::Invoice;
    // A movement's counterparty is the supplier of a load and the customer of an unload.
    if (s == Search::NotFound) {
        s = amb::archives::anyRecord(
            files.mag, count(CounterSlot::MovimentiMagazzino), [&](vb::RecordBytes<RecMovMag> m) {
                return m.get<&RecMovMag::tipo>() == 0 && m.get<&RecMovMag::anagrafica>() == numero;
            });
        found = Reference::Movement;
    }
    // Each later search runs only while the result is still NotFound, so a read failure ends the
    // chain instead of passing for a supplier without documents.
    if (s == Search::NotFound) {
        s = amb::archives::anyBlockHead(files.orf, count(CounterSlot::OrdiniFornitori),
                                        recordsPerDocument,
                                        [&](const RecRigaOrd& o) { return o.cliente == numero; });
        found = Reference::Order;
    }
    return amb::archives::searchOutcome(s, found, Reference::None, Reference::Unreadable);
}

std::string referenceMessage(Reference r)
{
    switch (r) {
    case Reference::Invoice:
        return "Sono state rilevate fatture a carico dell'anagrafica selezionata";
    case Reference::Movement:
        return "Sono stati rilevati movimenti di magazzino a carico dell'anagrafica selezionata";
    case Reference::Order:
        return "Sono stati rilevati ordini a carico dell'anagrafica selezionata";
    case Reference::None:
    case Reference::Unreadable: // said with the file by the caller
        break;
    }
    return {};
}

double invoiceTotal(const amb::records::RecFattura& header, const amb::records::RecFattura2& second)
{
    // With 100 taxable and 22 VAT in the header and 10 exempt in the second record the total is
    // 132; a header holding only 100 and marked as a credit note gives -100.
    double amount = 0;
    for (size_t k = 0; k < 8; ++k)
        amount += header.imponibile[k] + header.imposta[k] + header.esente[k];
    for (size_t k = 0; k < 4; ++k)
        amount += second.imponibile[k] + second.imposta[k] + second.esente[k];
    return header.notacredito == 1 ? -amount : amount;
}

bool storedPdf(const amb::records::RecFattura2& second)
{
    // Both conditions are needed: a path in a record without the marker does not count as a copy.
    return !vb::trim(amb::docedit::filtratesto(second.percorsopdf)).empty() &&
           second.marcatore == amb::records::marcatoreFattura2;
}

std::string dataMostrata(const std::string& d)
{
    // Positions count from 1, so "20240315" gives "15/03/2024". Nothing checks that the text is a
    // real date.
    return vb::mid(d, 7, 2) + "/" + vb::mid(d, 5, 2) + "/" + vb::mid(d, 1, 4);
}

} // namespace ambfor
