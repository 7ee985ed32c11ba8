#pragma once
// What the document printout tests share: a layout laid out on a plain pattern, the print
// file read back after a print, and a field of a page by its number.

#include "print_file_reader.h"

#include "common/layouts/grid_file.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/report/document_print.h"
#include "common/report/print_file.h"
#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace reporttest {

template <class Dati> class DocumentPageTest : public ambtest::InstallationTest
{
protected:
    // Fields 1 .. `ultimo` at X 100, Y f; the two records after them the rows area from 128 to
    // 235 (26 rows); then columns c = 1 .. `colonne` at X 10 c.
    void impagina(int ultimo, int colonne)
    {
        settings.caricaconfig();
        for (int f = 1; f <= ultimo; ++f)
            layout.record(f) = {"100" + pad3(f), "9", "Arial", "0", "0", "0"};
        zona(ultimo + 1, 128, 235);
        for (int c = 1; c <= colonne; ++c)
            layout.record(ultimo + 2 + c) = {pad3(10 * c), "9", "Arial", "0", "0", "0"};
    }
    // The rows area of records `inizio` and `inizio` + 1.
    void zona(int inizio, int top, int bottom)
    {
        layout.record(inizio) = {pad3(top), "9", "Arial", "0", "0", "0"};
        layout.record(inizio + 1) = {pad3(bottom), "9", "Arial", "0", "0", "0"};
    }
    // Rows 1 .. n described "riga k".
    void rows(int n)
    {
        dati.righe.clear();
        for (int k = 1; k <= n; ++k) {
            amb::docedit::RigaDoc r;
            r.descrizione = "riga " + std::to_string(k);
            dati.righe.push_back(r);
        }
    }
    static std::string pad3(int v)
    {
        std::string s = std::to_string(v);
        return std::string(3 - s.size(), '0') + s;
    }
    // The print file the print that gave `e` wrote, read back.
    ReadFile letto(const amb::report::EsitoPagine& e, const vb::Err& err)
    {
        EXPECT_TRUE(e.scritto);
        EXPECT_FALSE(err);
        const ReadFile f = readPrintFile(readBytes(amb::report::printFilePath(install())));
        EXPECT_EQ(f.problem, "");
        EXPECT_EQ(static_cast<int>(f.pages.size()), e.pagine);
        return f;
    }
    static const std::string& field(const std::vector<ReadRecord>& page, int f)
    {
        return page.at(static_cast<size_t>(f - 1)).text();
    }

    ambtest::HeadlessHost host;
    amb::printing::Settings settings{install(), 0};
    Dati dati;
    amb::layouts::Layout layout;
    amb::layouts::Grid grid;
};

} // namespace reporttest
