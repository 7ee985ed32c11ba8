/*
 * Keeps the invoice, its rows and the company settings as members that SetUp() fills and store()
 * writes to disk, after which openStored() starts the program and clicks through to the window. A
 * test can change those members up to the call of store(); later changes reach no file by
 * themselves. The customer and the code tables are different: SetUp() writes them at once, so a
 * test that wants others must write the record or tables again. The host is a template parameter,
 * which lets the same steps run with or without a real desktop.
 */
#pragma once
// A public-administration customer with a stored invoice, its rows and the company's
// electronic-invoice settings, and the opening of the electronic-invoice window on it, for
// the headless and the desktop tests of the window.

#include "common/archives/rows_file.h"
#include "common/fatturapa/fatturapa.h"
#include "sales/ambfte/ambftepa.h"
#include "sales/ambfte/tests/ambfte_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace patest {

using amb::records::RecCliente;
using amb::records::RecFattura;
using amb::records::RecFattura2;
using R = amb::records::RecFatturaPA;
using Tables = amb::archives::CodeTables;

// Made of the country and code in the settings and the invoice number, whose slash becomes a
// hyphen: IT, 00743110157 and 15/A. It has to follow any change to those values in SetUp().
constexpr const char* nomeFile = "IT00743110157_15-A.xml";

// The base class depends on Host, so its members are not found by plain name inside the template;
// the using lines make them visible here and to the tests.
template <class Host> class PaFormOn : public InvoiceProgramOn<Host>
{
public:
    using Base = InvoiceProgramOn<Host>;
    using Base::browser;
    using Base::companyFile;
    using Base::counter;
    using Base::doc;
    using Base::editor;
    using Base::exists;
    using Base::header;
    using Base::host;
    using Base::install;
    using Base::program;
    using Base::putCustomer;
    using Base::putInvoice;
    using Base::readBytes;
    using Base::readRecord;
    using Base::root;
    using Base::setCount;
    using Base::startProgram;
    using Base::writeRecord;
    using Base::writeTables;
    using Slot = typename Base::Slot;

    // A test that runs several cases can call this again to put back the values that a case has
    // changed.
    void SetUp() override
    {
        writeTables([](Tables& t) {
            t.setVatCodeIssued(1, {"22", "0", "", "", ""});
            t.setVatCodeIssued(2, {"10", "20", "", "", ""});
            t.setExemptionIssued(1, {"Art. 15 DPR 633/72", "Escluse", {}, '0'});
            // Payment terms 1 .. 5: bank transfer, "Altro", RID, a rule too short to carry a
            // kind, cash.
            const char kinds[] = {'1', '4', '3', ' ', '2'};
            for (int k = 1; k <= 5; ++k) {
                amb::archives::PaymentRule rule;
                rule.tipoCarattere = kinds[k - 1];
                std::string text = Tables::formatRule(rule);
                // Sets the kind at index 22 of the formatted rule. Term 4 gets the text 000
                // instead, which ends long before that index.
                text[22] = kinds[k - 1];
                t.setPaymentTerm(k, {"Termine " + std::to_string(k), k == 4 ? "000" : text});
            }
            t.setCarrier(1, "TRASPORTI VELOCI SRL", "VIA PO 1", "TORINO");
            t.setCarrierTaxData(1, {"IT", "01234567890", "01234567890"});
            t.setCarrier(2, "*", "*", "*"); // a carrier without a name
        });
        putCustomer(1, "COMUNE DI VALLEVERDE");
        // The template keyword is needed because readRecord belongs to a base that depends on
        // Host; without it the < would be read as a comparison.
        RecCliente c = this->template readRecord<RecCliente>("ambrelo.cli", 1);
        c.ragsoc2 = "UFFICIO TECNICO";
        c.indirizzo = "PIAZZA DEL MUNICIPIO 1";
        c.cap = "00060";
        c.citta = "VALLEVERDE (RM)";
        c.partitaiva = "01593720582";
        c.codicefiscale = "01593720582";
        c.suffissoiva = "IT";
        c.codiceufficio = "UFK7P3";
        writeRecord("ambrelo.cli", 1, c);

        // With marca empty the window treats the settings as never completed and does not open.
        impostazioni.set(R::marca, "999");
        impostazioni.set(R::idPaese, "IT");
        impostazioni.set(R::idCodice, "00743110157");
        impostazioni.set(R::partitaIva, "00743110157");
        impostazioni.set(R::codiceFiscale, "00743110157");
        impostazioni.set(R::denominazione, "AMBRELO PROVA SRL");
        impostazioni.set(R::sedeIndirizzo, "VIA GARIBALDI 12");
        impostazioni.set(R::sedeCap, "20121");
        impostazioni.set(R::sedeComune, "MILANO");
        impostazioni.set(R::cartellaXml, "C:\\fatture");
        vb::Err err;
        ASSERT_TRUE(vb::makeFolders(err, fatture()));

        // The amounts agree with the rows below: 100 at 22 % plus 171 at 10 % gives 271 and a tax
        // of 22 + 17.10 = 39.10. The single instalment pays the whole 310.10; if they differ, the
        // window asks before it writes the file.
        fattura = Base::invoice(1, "15/A", 271, 39.1);
        fattura.dataemissione = "20260305";
        fattura.pagamento = "1";
        // Names the rows file: link 12 goes with the f12 that store() writes.
        fattura.link = 12;
        fattura.scadenza[0] = "04042026";
        fattura.rata[0] = 310.10;
        fattura2 = Base::second();
        fattura2.numeropa = 5; // its data file is not there (yet)

        righe.numcliente = 1;
        righe.spedizione[0] = "4";
        righe.spedizione[1] = "ORD 7";
        righe.numero = "15/A";
        for (auto& r : righe.righe)
            r = {"0", "", "", "", "", "0", "0", "0", "0", "0"};
        // Two at 50 under VAT code 1 make 100. The euro sign reaches the XML as EUR.
        righe.righe[0] = {"0", "", "CARTA", "Carta A4 € 5", "PZ", "0", "0", "1", "2", "50"};
        // 200 less 10 % is 180, less 5 % is 171, under VAT code 2 with its 20 % withholding of
        // 34.20. The ampersand must arrive escaped in the XML.
        righe.righe[1] = {"0", "", "", "Consulenza & progetto", "", "10", "5", "2", "1", "200"};
    }

    // Stores the invoice, its rows and the settings, starts the program, opens the invoice in
    // the record editor and, unless `change` says otherwise, the electronic-invoice window.
    void open(const std::function<void()>& editorChange = {}, bool openForm = true)
    {
        store();
        openStored(editorChange, openForm);
    }
    // Stores the invoice, its rows and the settings.
    void store()
    {
        putInvoice(1, fattura, fattura2);
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeInvoiceRows(err, companyFile("f12"), righe));
        if (scriviImpostazioni) {
            ASSERT_TRUE(amb::fatturapa::scrivifpa(err, companyFile("ambrelo.fpa"), impostazioni));
        }
    }
    // open() on what store() stored.
    void openStored(const std::function<void()>& editorChange = {}, bool openForm = true)
    {
        startProgram();
        browser().elenco.userClickCell(1, 2);
        ASSERT_TRUE(editor().visible());
        // Runs with the editor open and the electronic-invoice window still closed, so what it
        // changes is already there when the window makes its proposals.
        if (editorChange)
            editorChange();
        if (!openForm)
            return;
        // Compiled only for a host that records messages. The clearing leaves just those of the
        // window's opening.
        if constexpr (requires { host.clearMessages(); })
            host.clearMessages();
        ASSERT_TRUE(editor().bottone[10].visible());
        editor().bottone[10].click();
    }
    ambfte::Ambftepa& form() { return program->ambftepa(); }
    std::string fatture() const { return root() + "/fatture"; }
    std::string fileXml() const { return fatture() + "/" + nomeFile; }
    std::string datiFpa(int n) const { return companyFile("fpa" + std::to_string(n)); }
    R datiSalvati(int n)
    {
        vb::Err err;
        auto r = amb::fatturapa::leggifpa(err, datiFpa(n));
        EXPECT_TRUE(r.has_value()) << datiFpa(n);
        // An unreadable file has already failed the test above; the empty record lets the
        // remaining checks run instead of reading an empty optional.
        return r.value_or(R{});
    }
    std::vector<std::string> xmlFiles() const
    {
        vb::Err err;
        return vb::listFolder(err, fatture(), "*");
    }
    std::string trimmed(const R& r, amb::records::FieldAt f) { return vb::trim(r.get(f)); }

    R impostazioni;
    // When false, store() writes no settings file, as for a company that has none.
    bool scriviImpostazioni = true;
    RecFattura fattura;
    RecFattura2 fattura2;
    amb::archives::InvoiceRows righe;
};

} // namespace patest
