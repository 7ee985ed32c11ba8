#pragma once
// The company's electronic-invoice settings, a public-administration customer with its office
// code and bank, and the folder the XML files go to: what issuing an electronic invoice needs,
// for the headless and the desktop tests.

#include "sales/ambemf/tests/ambemf_fixture.h"

#include "common/records/fatturapa.h"
#include "platform/vb/files.h"

#include <functional>
#include <string>
#include <string_view>

template <class Host> class IssueXmlOn : public IssueProgramOn<Host>
{
public:
    using R = amb::records::RecFatturaPA;
    using Base = IssueProgramOn<Host>;
    using Base::companyFile;
    using Base::putCustomer;
    using Base::root;
    using Base::writeBytes;
    using Base::writeTables;

    void SetUp() override
    {
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setVatCodeIssued(2, {"20", "20", "", "", ""});
            t.setPaymentTerm(3, {"30 60 90 bonifico", "001002003000000000N0001"});
            t.setCarrier(2, "Trasporti Veloci", "Via Roma 1", "Prato");
            t.setCarrierTaxData(2, {"IT", "01234560504", "01234560504"});
        });
        s.set(R::marca, "999");
        s.set(R::idPaese, "IT");
        s.set(R::idCodice, "00743110157");
        s.set(R::codiceFiscale, "00743110157");
        s.set(R::partitaIva, "00743110157");
        s.set(R::regimeFiscale, "0");
        s.set(R::tipoSoggetto, "2");
        s.set(R::denominazione, "Ambrelo Prova S.r.l.");
        s.set(R::sedeIndirizzo, "Via Garibaldi 12");
        s.set(R::sedeCap, "20121");
        s.set(R::sedeComune, "Milano");
        s.set(R::sedeProvincia, "MI");
        s.set(R::sedeNazione, "IT");
        s.set(R::registroIva, "0");
        s.set(R::cartellaXml, "C:\\fatture");
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, root() + "/fatture"));
    }
    // The sending progressive the XML file at `path` carries; empty when it has none.
    std::string progressivoNelFile(const std::string& path) const
    {
        const std::string xml = this->readBytes(path);
        const size_t at = xml.find("<ProgressivoInvio>");
        if (at == std::string::npos)
            return {};
        const size_t from = at + std::string_view("<ProgressivoInvio>").size();
        return xml.substr(from, xml.find('<', from) - from);
    }
    // Writes the settings as they stand and customer 1, "COMUNE DI PRATO", with its tax data,
    // office code, payment term 3 and bank; `change` sets further fields.
    void putPaCustomer(const std::function<void(amb::records::RecCliente&)>& change = {})
    {
        writeBytes(companyFile("ambrelo.fpa"), s.bytes);
        putCustomer(1, "COMUNE DI PRATO", [&](amb::records::RecCliente& c) {
            c.pa = "1";
            c.partitaiva = "01234560504";
            c.codicefiscale = "01234560504";
            c.codiceufficio = "UFX9Z2";
            c.indirizzo = "Piazza del Comune 2";
            c.citta = "Prato";
            c.cap = "59100";
            c.pagamento = 3;
            c.ibanpaese = "IT60";
            c.cin = "X";
            c.abi = "05428";
            c.cab = "11101";
            c.contocorrente = "000000123456";
            if (change)
                change(c);
        });
    }
    std::string xmlPath() const { return root() + "/fatture/IT00743110157_15-A.xml"; }
    std::string fpa(int n) const { return companyFile("fpa" + std::to_string(n)); }

    R s;
};
