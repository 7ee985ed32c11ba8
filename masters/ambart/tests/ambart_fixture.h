#pragma once
// A test installation with the article program started on company 000 over the headless host
// (or the desktop host), and helpers that put articles, movements and documents straight into
// the archives.

#include "common/archives/code_tables.h"
#include "common/records/article.h"
#include "common/testing/archives_fixture.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

template <class Host> class ArticleProgramOn : public ambtest::ArchivesTest
{
public:
    using RecArticolo = amb::records::RecArticolo;

    // Starts the program on 15/03/2026; information and refusals are answered OK, the tests
    // read them in messages().
    void startProgram()
    {
        ambtest::startModule(
            program, host, install(), {}, ambtest::Messages::Acknowledged,
            [](ambart::Program& p) { p.today = [] { return vb::Date::fromDmy(15, 3, 2026); }; });
    }
    ambart::Ambart& form() { return program->ambart(); }

    // Writes an article at record n with its index entry at position `position` (n unless
    // given) and sets the count to `count` (n unless given).
    void putArticle(long n, RecArticolo a, long position = 0, long count = 0, int changed = 0)
    {
        writeRecord("ambrelo.art", n, a);
        amb::records::RecIndiceCod e;
        e.codice = a.eliminato != 0 ? a.codice : vb::ucase(a.codice);
        e.record = static_cast<int16_t>(n);
        writeRecord("ambrelo.sra", position > 0 ? position : n, e);
        setCount(Slot::Articoli, count > 0 ? count : n, changed);
    }
    void putArticle(long n, const std::string& code, const std::string& barcode = "")
    {
        RecArticolo a;
        a.codice = code;
        a.descrizione = "Articolo " + code;
        a.codicebarre = barcode;
        a.codiceiva = 1;
        a.scortaminima = 1;
        a.pezziconfezione = 1;
        putArticle(n, a);
    }
    RecArticolo article(long n) { return readRecord<RecArticolo>("ambrelo.art", n); }
    // VAT codes 1 (22%), 2 (10%), 3 (4%) and 4 without a rate; exemptions 1 and 2.
    void writeCodeTables()
    {
        writeTables([](amb::archives::CodeTables& tables) {
            const char* const rates[] = {"22", "10", "4", ""};
            for (int code = 1; code <= 4; ++code)
                tables.setCell(1, code, 0, rates[code - 1]);
            tables.setCell(3, 1, 0, "Esente art. 10");
            tables.setCell(3, 2, 0, "Non imponibile art. 8");
        });
    }
    std::vector<std::string> messageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : host.messages())
            texts.push_back(m.text);
        return texts;
    }

    Host host;
    std::unique_ptr<ambart::Program> program;
};

using ArticleProgram = ArticleProgramOn<ambtest::HeadlessHost>;
