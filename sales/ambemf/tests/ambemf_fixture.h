#pragma once
// A test installation with the invoice-issuing program started on company 000 over the
// headless host, and helpers that put customers, articles and tables straight into the files.

#include "common/archives/code_tables.h"
#include "common/records/account.h"
#include "common/records/article.h"
#include "common/records/customer.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"
#include "sales/ambemf/ambemf.h"
#include "sales/ambemf/ambemft.h"
#include "sales/ambemf/ambemfx.h"
#include "sales/ambemf/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class IssueProgramOn : public ambtest::ArchivesTest
{
public:
    void startProgram(const std::string& arguments = {})
    {
        ambtest::startModule(program, host, install(), arguments, ambtest::Messages::Acknowledged);
    }
    ambemf::Ambemf& customers() { return program->ambemf(); }
    ambemf::Ambemfx& rows() { return program->ambemfx(); }
    ambemf::Ambemft& finish() { return program->ambemft(); }
    ambemf::Composizione& doc() { return program->documento(); }
    amb::docedit::RigaDoc& row(int r) { return program->righe()[static_cast<size_t>(r)]; }

    // Article 1 "AB1" ("VITE"), VAT code 1, 100 in stock: the one row compose() issues.
    void putArticle()
    {
        amb::records::RecArticolo a;
        a.codice = "AB1";
        a.descrizione = "VITE";
        a.codiceiva = 1;
        a.disponibile = 100;
        writeRecord("ambrelo.art", 1, a);
        setCount(Slot::Articoli, 1);
    }
    // Account n of the chart, which then holds n accounts.
    void putAccount(long n, const std::string& code, const std::string& description,
                    double progdare = 0, double progavere = 0)
    {
        amb::records::RecConto c;
        c.codice = code;
        c.descrizione = description;
        c.progdare = progdare;
        c.progavere = progavere;
        writeRecord("ambrelo.con", n, c);
        setCount(Slot::Conti, n);
    }
    template <class R> R read(const std::string& file, long n) { return readRecord<R>(file, n); }
    // Scripts the printout that follows an issue: No to its opening question (its text
    // depends on the document kind); with no copy printed, no other copy is offered.
    void declinePrint() { host.answerNext(forms::MsgResult::No); }
    // A new document of kind button `button` for the customer shown.
    void startDocument(int button = ambemf::bottoneFattura)
    {
        customers().bottone[button].click();
    }

    // Starts the program and composes a document of kind `button` with row 1: article 1,
    // quantity `qta` of which `scaricata` already left the store, VAT code 1, price 10; then
    // goes forward to the finalisation and gives it number `numero`.
    void compose(int button, double qta, double scaricata, const std::string& numero)
    {
        startProgram();
        program->settings().config[1] = "1";
        composeNext(button, qta, scaricata, numero);
    }
    // The same in the running program, from the customer window.
    void composeNext(int button, double qta, double scaricata, const std::string& numero)
    {
        startDocument(button);
        amb::docedit::RigaDoc& l = row(1);
        l.numart = 1;
        l.codice = "AB1";
        l.descrizione = "VITE";
        l.iva = 1;
        l.quantita = qta;
        l.evaso = scaricata;
        l.prezzo = 10;
        rows().comando[ambemf::comandoAvanti].click();
        finish().Text2[0].setText(numero);
    }
    // Issues the document without printing it: on the headless host No to the opening
    // question of the printout and to another copy (the Qt host's tests answer themselves).
    void issue()
    {
        if constexpr (requires { host.answerNext(forms::MsgResult::No); })
            declinePrint();
        finish().comando[ambemf::comandoEmetti].click();
    }

    Host host;
    std::unique_ptr<ambemf::Program> program;
};

using IssueProgram = IssueProgramOn<ambtest::HeadlessHost>;
