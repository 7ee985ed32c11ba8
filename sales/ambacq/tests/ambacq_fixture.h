#pragma once
// A test installation with the goods receipt program on company 000: suppliers on the name
// index, articles on the code index.

#include "common/records/article.h"
#include "common/records/movement.h"
#include "common/records/supplier.h"
#include "common/testing/archives_fixture.h"
#include "platform/testing/headless_host.h"
#include "sales/ambacq/ambacq.h"
#include "sales/ambacq/ambacqa.h"
#include "sales/ambacq/program.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

template <class Host> class ReceiptProgramOn : public ambtest::ArchivesTest
{
public:
    // Starts the program on company 000 with the kind `modalita` on its launch line, where the
    // main program hands it over (none for nullopt).
    void startProgram(std::optional<std::string> modalita = "1")
    {
        ambtest::startModule(program, host, install(), launchArguments(modalita),
                             ambtest::Messages::Acknowledged);
    }
    // The argument text of a start on company 000 with the kind `modalita` (none for nullopt).
    std::string launchArguments(const std::optional<std::string>& modalita) const
    {
        return amb::launch::kitArguments(amb::launch::readTokens(install()), 0) +
               modalita.value_or("");
    }
    ambacq::Ambacq& start() { return program->ambacq(); }
    ambacq::Ambacqa& rows() { return program->ambacqa(); }

    // Supplier n at position n of the name index; slot 2 counts n.
    void putSupplier(long n, const std::string& nome,
                     const std::function<void(amb::records::RecFornitore&)>& change = {})
    {
        amb::records::RecFornitore f;
        f.nome = nome;
        if (change)
            change(f);
        writeRecord("ambrelo.for", n, f);
        putNameIndex("ambrelo.srf", n, nome, n);
        setCount(Slot::Fornitori, n);
    }
    // Article n with its code, stock, average value and prices; slot 3 counts n.
    void putArticle(long n, const std::string& codice, double disponibile,
                    const std::function<void(amb::records::RecArticolo&)>& change = {})
    {
        amb::records::RecArticolo a;
        a.codice = codice;
        a.descrizione = "Articolo " + codice;
        a.disponibile = disponibile;
        if (change)
            change(a);
        writeRecord("ambrelo.art", n, a);
        amb::records::RecIndiceCod e;
        e.codice = codice;
        e.record = static_cast<int16_t>(n);
        writeRecord("ambrelo.sra", n, e);
        setCount(Slot::Articoli, n);
    }
    amb::records::RecArticolo article(long n)
    {
        return readRecord<amb::records::RecArticolo>("ambrelo.art", n);
    }
    amb::records::RecMovMag movement(long n)
    {
        return readRecord<amb::records::RecMovMag>("ambrelo.mag", n);
    }
    // Row `screen` of the rows window takes the article found by `code`, then the typed
    // quantity, price and discounts (an empty text leaves the cell as it is).
    void enterRow(int screen, const std::string& code, const std::string& quantity,
                  const std::string& price = {}, const std::string& sc1 = {},
                  const std::string& sc2 = {})
    {
        amb::docedit::LineEditor& r = rows().righe;
        r.artic[screen].userFocus();
        r.artic[screen].type(code);
        r.artic[screen].pressKey(forms::Key::Enter);
        r.quantita[screen].userFocus();
        r.quantita[screen].setText(quantity);
        const std::pair<forms::TextBox*, const std::string*> cells[] = {
            {&r.prezzo[screen], &price}, {&r.sc1[screen], &sc1}, {&r.sc2[screen], &sc2}};
        for (const auto& [cell, text] : cells)
            if (!text->empty()) {
                cell->userFocus();
                cell->setText(*text);
            }
    }

    Host host;
    std::unique_ptr<ambacq::Program> program;
};

using ReceiptProgram = ReceiptProgramOn<ambtest::HeadlessHost>;
