#include "shell/ambdemo/demo_installation.h"

#include "common/archives/companies.h"
#include "common/archives/company_creation.h"
#include "common/archives/counters_file.h"
#include "common/archives/master_archive.h"
#include "platform/vb/files.h"
#include "platform/vb/working_date.h"

namespace ambdemo {

namespace {

// False when a customer could not be stored.
bool addCustomers(const vb::Installation& install, int company)
{
    vb::Err err;
    vb::Archive<amb::records::RecCliente> cli(err);
    vb::Archive<amb::records::RecIndice> src(err);
    amb::archives::CountersFile tot(err);
    if (!cli.open(install.companyFile(company, "ambrelo.cli")) ||
        !src.open(install.companyFile(company, "ambrelo.src")) ||
        !tot.open(install.companyFile(company, "ambrelo.tot")))
        return false;
    amb::archives::MasterArchive<amb::archives::CustomerMaster> customers(cli, src, tot);
    struct Demo
    {
        const char* name;
        const char* address;
        const char* city;
        const char* cap;
    };
    const Demo demo[] = {
        {"ROSSI MARIO", "VIA ROMA 1", "MILANO", "20121"},
        {"BIANCHI SRL", "CORSO ITALIA 12", "TORINO", "10121"},
        {"VERDI & FIGLI SNC", "PIAZZA GARIBALDI 3", "NAPOLI", "80142"},
        {"FERRARI LUCIA", "VIA DANTE 45", "BOLOGNA", "40125"},
    };
    for (const Demo& d : demo) {
        amb::records::RecCliente r;
        r.ragsoc1 = d.name;
        r.indirizzo = d.address;
        r.citta = d.city;
        r.cap = d.cap;
        if (!customers.add(r))
            return false;
    }
    return true;
}

} // namespace

DemoResult makeDemoInstallation(const vb::Installation& install)
{
    if (vb::fileExists(install.programFile("ambrelo.azi")))
        return DemoResult::AlreadyThere;
    vb::Err err;
    if (!vb::makeFolders(err, install.programFolder()))
        return DemoResult::Failed;
    amb::archives::CompanyHeader header;
    header.lines[amb::archives::CompanyHeader::Denominazione] = "AZIENDA DIMOSTRATIVA SRL";
    header.lines[amb::archives::CompanyHeader::SedeIndirizzo] = "VIA DELLE INDUSTRIE 10";
    header.lines[amb::archives::CompanyHeader::SedeCitta] = "20100 MILANO (MI)";
    header.lines[amb::archives::CompanyHeader::PartitaIva] = "01234567890";
    const vb::Date today = vb::today(install);
    header.anno = std::to_string(today.year());
    const auto code =
        amb::archives::createCompany(install, header, today, vb::TimeOfDay::systemNow());
    if (!code)
        return DemoResult::Failed;
    if (!addCustomers(install, *code))
        return DemoResult::Failed;
    return DemoResult::Created;
}

} // namespace ambdemo
