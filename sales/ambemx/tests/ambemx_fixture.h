#pragma once
// A test installation with the automatic invoicing program on company 000 over the headless
// host: customers, DDT with their body files, code tables and counters put straight into the
// files, the working date fixed and the PDF program replaced by a recorder.

#include "common/archives/code_tables.h"
#include "common/archives/pdf_settings.h"
#include "common/archives/rows_file.h"
#include "common/records/account.h"
#include "common/records/ddt.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/working_date.h"
#include "sales/ambemx/ambemx.h"
#include "sales/ambemx/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Host> class EmxProgramOn : public ambtest::ArchivesTest
{
public:
    static constexpr const char* confirmation =
        "Confermi la fatturazione automatica dei DDT selezionati?";
    static constexpr const char* closingQuestion =
        "La procedura di fatturazione automatica è terminata. Se tutto è andato a buon fine, "
        "clic su 'SI' per segnare i DDT come fatturati, altrimenti clic su 'NO' per poterli "
        "rifatturare in futuro.";

    using Cells = std::array<std::string, amb::archives::goodsRowCells>;

    // A body row: article record, code, description, VAT code, quantity and price as the
    // goods programs write them (decimal comma).
    static Cells row(const std::string& description, const std::string& qty,
                     const std::string& price, const std::string& iva = "1",
                     const std::string& s1 = "0", const std::string& s2 = "0")
    {
        return {"0", "", "A1", description, "PZ", s1, s2, iva, qty, price};
    }

    void SetUp() override
    {
        vb::Err err;
        ASSERT_TRUE(vb::setWorkingDate(err, install(), vb::Date::fromDmy(5, 3, 2015)));
        writeTables([](amb::archives::CodeTables& t) {
            t.setVatCodeIssued(1, {"22", "", "", "", ""});
            t.setPostingDescription(amb::archives::PostingDescription::FatturaEmessa,
                                    "Fattura n. $D del $G - $N");
        });
    }

    // DDT record `n` numbered `numero` for customer `cliente`, with its body file b<100 + n>.
    void putDdt(long n, int16_t numero, long cliente, const std::vector<Cells>& rows,
                const std::string& data = "20150305", int16_t fatturare = 1, int16_t fatturato = 0,
                int16_t eliminato = 0, const std::string& tipo = "")
    {
        amb::records::RecDdt d;
        d.numero = numero;
        d.data = data;
        d.tipo = tipo;
        d.serial = static_cast<float>(100 + n);
        d.fatturare = fatturare;
        d.cliente = static_cast<int16_t>(cliente);
        d.fatturato = fatturato;
        d.eliminato = eliminato;
        writeRecord("ambrelo.bol", n, d);
        amb::archives::GoodsRows body;
        body.testata = {"1"};
        for (size_t i = 0; i < rows.size(); ++i)
            body.righe[i] = rows[i];
        vb::Err err;
        ASSERT_TRUE(amb::archives::writeGoodsRows(err, companyFile("b" + std::to_string(100 + n)),
                                                  amb::archives::GoodsKind::Ddt, body));
        ddts_ = std::max(ddts_, n);
        setCount(Slot::DocumentiTrasporto, ddts_);
    }
    void putAccount(long n, const std::string& code)
    {
        amb::records::RecConto c;
        c.codice = code;
        writeRecord("ambrelo.con", n, c);
        setCount(Slot::Conti, n);
    }
    // Customer `n` with the four accounts of its postings.
    void putBillableCustomer(long n, const std::string& name)
    {
        putCustomer(n, name, [](amb::records::RecCliente& c) {
            c.contocliente = "01010001";
            c.contoricavi = "50010001";
            c.contoiva = "30010001";
            c.contoesenti = "50010002";
        });
    }
    void installLedger() { writeText(programFile("ambrelo.prg"), {"=PIA", "=AGE"}); }
    // The PDF settings of issued invoices: their PDFs in `folder`, the path kept in the record.
    void keepPdfPathsIn(const std::string& folder)
    {
        amb::archives::PdfSettings pdf;
        pdf.setElement(1, 0, "1");
        pdf.setElement(1, 2, folder);
        vb::Err err;
        ASSERT_TRUE(pdf.write(err, companyFile("ambrelo.pdf")));
    }

    void startProgram()
    {
        ambtest::startModule(program, host, install(), {}, ambtest::Messages::Acknowledged,
                             [this](ambemx::Program& p) {
                                 p.runProgram = [this](const std::string& line) {
                                     pdfLines.push_back(line);
                                     return vb::ProcessStatus{};
                                 };
                             });
    }
    ambemx::Ambemx& window() { return program->ambemx(); }
    // What is asked after No to the closing question when the run stored `invoices` (their
    // numbers as said: "27", "27 e 28", "27, 28 e 29").
    static std::string askedAgain(const std::string& invoices, bool one)
    {
        return std::string(one ? "La fattura n. " : "Le fatture n. ") + invoices +
               (one ? " è stata memorizzata e resta" : " sono state memorizzate e restano") +
               " in archivio qualunque sia la risposta. Se i DDT non restano segnati come "
               "fatturati, una nuova fatturazione automatica li fatturerà una seconda volta, con "
               "nuove fatture.\n\nLasciare i DDT segnati come fatturati?";
    }
    // A definitive run, answered Yes to the confirmation and `mark` to the closing question;
    // with `again`, the question asked after No, answered `keep`.
    void runDefinitive(forms::MsgResult mark = forms::MsgResult::Yes, const std::string& again = {},
                       forms::MsgResult keep = forms::MsgResult::No)
    {
        window().definitivo.setValue(forms::CheckBox::Checked);
        host.answerWhenShown(confirmation, forms::MsgResult::Yes);
        host.answerWhenShown(closingQuestion, mark);
        if (!again.empty())
            host.answerWhenShown(again, keep);
        window().bottone[ambemx::bottoneAvvia].click();
    }
    amb::records::RecDdt ddt(long n) { return readRecord<amb::records::RecDdt>("ambrelo.bol", n); }
    // The bytes of the files a definitive run writes, one after the other.
    std::string writtenFiles() const
    {
        std::string all;
        for (const char* f : {"ambrelo.tot", "ambrelo.bol", "ambrelo.fte", "ambrelo.f2e"})
            all += readBytes(companyFile(f)) + "|";
        return all;
    }
    // How many of the messages shown hold `text`.
    int messagesHolding(const std::string& text) const
    {
        int n = 0;
        for (const auto& m : host.messages())
            n += m.text.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    Host host;
    std::unique_ptr<ambemx::Program> program;
    std::vector<std::string> pdfLines;

private:
    long ddts_ = 0;
};

using EmxProgram = EmxProgramOn<ambtest::HeadlessHost>;
