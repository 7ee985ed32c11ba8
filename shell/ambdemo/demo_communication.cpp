#include "shell/ambdemo/demo_communication.h"

#include "common/archives/communication_exclusions.h"
#include "common/archives/communication_front_page.h"
#include "common/archives/communication_settings.h"
#include "common/archives/counters_file.h"
#include "common/records/customer.h"
#include "common/records/invoice.h"
#include "common/records/supplier.h"
#include "platform/vb/archive.h"
#include "platform/vb/record_save.h"
#include "platform/vb/strings.h"
#include "shell/ambdemo/demo_data.h"
#include "shell/ambdemo/demo_failures.h"

namespace ambdemo {

namespace {

std::string failed(const vb::Err& err, const std::string& path)
{
    return "Non è stato possibile scrivere " + (err.file().empty() ? path : err.file());
}

// Marks documents 1 .. count of the counter `slot` in `ext` that are registered in `year`,
// each written back under its lock with only the marks changed; the first of them also gets
// `primo` at its byte 461 (a rental type, or the reverse charge of a received invoice) when
// one is given.
std::optional<std::string> mark(const vb::Installation& install, int company, const char* ext,
                                amb::records::CounterSlot slot, int year, const char* primo)
{
    vb::Err err;
    amb::archives::CountersFile tot(err);
    const std::string totPath = install.companyFile(company, "ambrelo.tot");
    if (!tot.open(totPath))
        return failed(err, totPath);
    amb::records::RecContatore c;
    if (tot.read(slot, c) == vb::ReadStatus::Failed)
        return failed(err, totPath);
    const std::string path = install.companyFile(company, std::string("ambrelo.") + ext);
    vb::Archive<amb::records::RecFattura> docs(err);
    if (!docs.open(path))
        return failed(err, path);
    for (long n = 1; n <= c.count; ++n) {
        amb::records::RecFattura loaded = docs.get(n);
        if (err)
            return failed(err, path);
        if (loaded.eliminata != 0 || vb::left(loaded.dataregistrazione, 4) != std::to_string(year))
            continue;
        amb::records::RecFattura edited = loaded;
        edited.spesometro = "1";
        if (primo) {
            edited.leasing = primo;
            primo = nullptr;
        }
        if (vb::saveRecord(docs, n, loaded, edited) != vb::SaveStatus::Written)
            return failed(err, path);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> addDemoCommunication(const vb::Installation& install, int company,
                                                const vb::Date& today)
{
    vb::Err err;
    amb::archives::CommunicationSettings settings;
    settings.annodati = std::to_string(today.year());
    settings.annoimposta = settings.annodati; // the annual VAT communication's tax year too
    if (!settings.write(err, install))
        return failed(err, install.programFile(amb::archives::fileImpostazioniComunicazione));
    using amb::records::CounterSlot;
    // The year's first issued invoice is a rental of kind 2 (the editor's second type), the
    // first received invoice a reverse charge operation.
    struct Archivio
    {
        const char* ext;
        CounterSlot slot;
        const char* primo;
    };
    for (const Archivio& a : {Archivio{"fte", CounterSlot::FattureEmesse, "2"},
                              Archivio{"ftr", CounterSlot::FattureRicevute, "1"},
                              Archivio{"ric", CounterSlot::RicevuteFiscali, nullptr}})
        if (auto failure = mark(install, company, a.ext, a.slot, today.year(), a.primo))
            return failure;

    // The first supplier sells to the company and buys from it: the first customer's VAT number.
    const std::string cliPath = install.companyFile(company, "ambrelo.cli");
    const std::string forPath = install.companyFile(company, "ambrelo.for");
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecFornitore> forn(err);
    if (!cli.open(cliPath))
        return failed(err, cliPath);
    if (!forn.open(forPath))
        return failed(err, forPath);
    amb::records::RecCliente cliente;
    if (auto failure = readDemoRecord(cli, 1, cliente))
        return failure;
    amb::records::RecFornitore loaded = forn.get(1);
    if (err)
        return failed(err, forPath);
    amb::records::RecFornitore edited = loaded;
    edited.partitaiva = cliente.partitaiva;
    if (vb::saveRecord(forn, 1, loaded, edited) != vb::SaveStatus::Written)
        return failed(err, forPath);

    const DemoCompany& c = demoCompany();
    amb::archives::Frontespizio f;
    f.Text2[amb::archives::cfFornitore] = c.partitaIva;
    f.Text2[amb::archives::cfObbligato] = c.codiceFiscale;
    f.Text2[amb::archives::partitaIvaSoggetto] = c.partitaIva;
    f.Text2[amb::archives::cfSoggetto] = c.codiceFiscale;
    f.Text2[6] = c.email;
    f.Text2[7] = c.telefono;
    f.Text2[13] = c.denominazione;
    const std::string tlx = install.companyFile(company, amb::archives::fileFrontespizio);
    if (!amb::archives::salvafrontespizio(err, tlx, f))
        return failed(err, tlx);

    // The operations excluded by art. 15 stay out of the communication, on both sides: the
    // first exemption after each side's rates.
    amb::archives::Esclusioni esclusioni;
    const auto vendite = static_cast<std::size_t>(codiceAgricolo) + 1;
    const auto acquisti = static_cast<std::size_t>(codiceDetraibileParziale) + 1;
    esclusioni.escluso[vendite][static_cast<std::size_t>(amb::archives::Lato::Vendite)] = true;
    esclusioni.escluso[acquisti][static_cast<std::size_t>(amb::archives::Lato::Acquisti)] = true;
    const std::string ils = install.companyFile(company, amb::archives::fileEsclusioni);
    if (!amb::archives::salvaesclusioni(err, ils, esclusioni))
        return failed(err, ils);
    return std::nullopt;
}

} // namespace ambdemo
