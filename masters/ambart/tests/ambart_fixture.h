#pragma once
// A test installation with the article program started on company 000 over the headless host
// (or the desktop host), and helpers that put articles, movements and documents straight into
// the archives.

#include "common/archives/code_tables.h"
#include "common/archives/counters_file.h"
#include "common/launch/launch.h"
#include "common/records/article.h"
#include "masters/ambart/ambart.h"
#include "masters/ambart/program.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"
#include "platform/vb/archive.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

template <class Host> class ArticleProgramOn : public ambtest::InstallationTest
{
public:
    using Slot = amb::records::CounterSlot;
    using RecArticolo = amb::records::RecArticolo;

    void startProgram()
    {
        auto tokens = amb::launch::readTokens(install());
        program = std::make_unique<ambart::Program>(host, install(),
                                                    amb::launch::moduleArguments(tokens, 0));
        program->today = [] { return vb::Date::fromDmy(15, 3, 2026); };
        // Information and refusals are answered OK; the tests read them in messages().
        if constexpr (std::is_same_v<Host, ambtest::HeadlessHost>)
            host.setAutoAcknowledge(true);
        program->start();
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
    void setCount(Slot slot, long count, int changed = 0)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        auto rec = tot.read(slot);
        rec.count = static_cast<int16_t>(count);
        rec.changed = static_cast<int16_t>(changed);
        EXPECT_TRUE(tot.write(slot, rec));
    }
    amb::records::RecContatore counter(Slot slot)
    {
        vb::Err err;
        amb::archives::CountersFile tot(err);
        tot.open(companyFile("ambrelo.tot"));
        return tot.read(slot);
    }
    template <class R> R readRecord(const std::string& file, long n)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        return a.get(n);
    }
    template <class R> void writeRecord(const std::string& file, long n, const R& r)
    {
        vb::Err err;
        vb::Archive<R> a(err);
        a.open(companyFile(file));
        EXPECT_TRUE(a.put(n, r));
    }
    RecArticolo article(long n) { return readRecord<RecArticolo>("ambrelo.art", n); }
    // Bytes [offset, offset + width) of record n of a company file.
    std::string bytesAt(const std::string& file, int length, long n, int offset, int width)
    {
        std::string all = readBytes(companyFile(file));
        return all.substr(static_cast<size_t>((n - 1) * length + offset),
                          static_cast<size_t>(width));
    }
    // VAT codes 1 (22%), 2 (10%), 3 (4%) and 4 without a rate; exemptions 1 and 2.
    void writeCodeTables()
    {
        amb::archives::CodeTables tables;
        tables.leggitabelle(companyFile("ambrelo.tab"));
        const char* const rates[] = {"22", "10", "4", ""};
        for (int code = 1; code <= 4; ++code)
            tables.setCell(1, code, 0, rates[code - 1]);
        tables.setCell(3, 1, 0, "Esente art. 10");
        tables.setCell(3, 2, 0, "Non imponibile art. 8");
        vb::Err err;
        EXPECT_TRUE(tables.scrivitabelle(companyFile("ambrelo.tab"), err));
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
