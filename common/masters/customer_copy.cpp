#include "common/masters/customer_copy.h"

#include "common/archives/master_archive.h"

#include "platform/vb/numbers.h"

#include <cmath>

namespace amb::masters {

records::RecCliente customerFromSupplier(const records::RecFornitore& s)
{
    records::RecCliente c;
    c.ragsoc1 = s.nome;
    c.ragsoc2 = s.intestazione;
    c.indirizzo = s.indirizzo;
    c.citta = s.citta;
    c.cap = s.cap;
    c.nomesec1 = s.nomeamm;
    c.nomesec2 = s.intestazioneamm;
    c.indirizzosec = s.indirizzoamm;
    c.cittasec = s.cittaamm;
    c.capsec = s.capamm;
    c.telefono1 = s.telefono1;
    c.telefono2 = s.telefono2;
    c.telefono3 = s.telefono3;
    c.partitaiva = s.partitaiva;
    c.codicefiscale = s.codicefiscale;
    c.nondifferibile = s.ivanondifferibile;
    c.banca = s.banca;
    c.ibanpaese = s.iban;
    c.abi = s.abi;
    c.cab = s.cab;
    c.contocorrente = s.contocorrente;
    // The payment term is its position as digits; text that is no number gives 0, and so
    // does a number that does not fit the customer's 16-bit field.
    const double term = std::trunc(vb::val(s.pagamento));
    c.pagamento = term >= -32768 && term <= 32767 ? static_cast<int16_t>(term) : 0;
    c.contocliente = s.contofornitore;
    c.contoricavi = s.contocosti;
    c.contoiva = s.contoiva;
    c.contoesenti = s.contoesenti;
    c.suffissoiva = s.nazione;
    c.prezzo = "0";
    c.postael = "0";
    c.indrib = "0";
    c.indeti = "0";
    c.cin = s.cin;
    c.soggiva = "1";
    c.spesometro = "1";
    c.consumatore = "1";
    c.email = s.email; // cut to the customer's 36 characters by the record
    return c;
}

CustomerCopy appendCustomerFromSupplier(vb::Err& err, archives::CountersFile& tot,
                                        const vb::Installation& install, int company,
                                        const records::RecFornitore& supplier)
{
    // A deleted supplier's name carries the deletion mark: its copy would be a customer that
    // the next new customer takes the place of.
    if (supplier.eliminato == 1)
        return {CustomerCopyStatus::SupplierDeleted};
    if (archives::slotFull(tot, records::CounterSlot::Clienti))
        return {CustomerCopyStatus::ArchiveFull};
    vb::Archive<records::RecCliente> cli(err);
    vb::Archive<records::RecIndice> src(err);
    if (!cli.open(install.companyFile(company, "ambrelo.cli")) ||
        !src.open(install.companyFile(company, "ambrelo.src")))
        return {};
    archives::MasterArchive<archives::CustomerMaster> customers(cli, src, tot);
    const auto place = customers.append(customerFromSupplier(supplier));
    if (!place)
        return {};
    return {CustomerCopyStatus::Copied, place->recordNumber};
}

} // namespace amb::masters
