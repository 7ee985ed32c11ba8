/*
 * Reads an electronic-invoice file back and fails the running test when the file breaks the schema
 * or its amounts disagree. expectAcceptedFatturaPa gives the path to xmllint and the text to
 * expectCoherentFatturaPa, which works on the FatturaLetta filled by leggiFatturaPa. That reader
 * is a line scanner and no XML parser: it needs one element per line, with a container's opening
 * and closing tags on lines of their own. Amounts are compared in whole cents, and the tax codes
 * come last, through a Python script.
 */
#include "common/fatturapa/testing/fatturapa_check.h"

#include "platform/testing/outside_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace ambtest {

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

long cents(double v)
{
    // Rounding, not truncating, matters: a product that lands a hair under 7805 in binary must
    // still give 7805.
    return std::lround(v * 100);
}

// "<Name>value</Name>" as name and value; false for a container line.
bool element(const std::string& line, std::string& name, std::string& value)
{
    // The searches chain without checks between them because a find that starts at npos gives npos
    // again. A line such as "</Sede>" has no "</" after its ">", so it counts as a container line.
    const size_t open = line.find('<');
    const size_t close = line.find('>', open);
    const size_t end = line.find("</", close);
    if (open == std::string::npos || close == std::string::npos || end == std::string::npos)
        return false;
    name = line.substr(open + 1, close - open - 1);
    value = line.substr(close + 1, end - close - 1);
    return true;
}

} // namespace

std::string schemaFatturaPa()
{
    const char* source = std::getenv("AMB_SOURCE_DIR");
    const std::string relative = "common/fatturapa/tests/data/schema/fatturapa-v1.0.xsd";
    if (source != nullptr && *source != '\0')
        return std::string(source) + "/" + relative;
    // Climbs from the working folder until the schema is found below it. The root is its own
    // parent, which ends the loop; the path returned then names no file, and the caller's
    // assertion shows it.
    std::filesystem::path here = std::filesystem::current_path();
    while (!here.empty() && !std::filesystem::exists(here / relative) && here != here.parent_path())
        here = here.parent_path();
    return (here / relative).string();
}

void expectSchemaValidFatturaPa(const std::string& path)
{
    if (!useTool("xmllint"))
        return;
    const std::string schema = schemaFatturaPa();
    ASSERT_TRUE(std::filesystem::exists(schema)) << schema;
    const CommandOutput out =
        runCommand("xmllint --noout --schema '" + schema + "' '" + path + "' 2>&1");
    EXPECT_EQ(out.status, 0) << path;
    std::string said;
    // The success line is dropped and the rest kept, so a warning fails the test even when xmllint
    // ends with status 0.
    for (const std::string& l : out.lines)
        if (l.find(" validates") == std::string::npos)
            said += l + "\n";
    EXPECT_EQ(said, "") << path;
}

FatturaLetta leggiFatturaPa(const std::string& xml)
{
    FatturaLetta f;
    std::istringstream in(xml);
    std::string line;
    std::string block; // DettaglioLinee, DatiRiepilogo, ScontoMaggiorazione, IdFiscaleIVA...
    std::string paese; // IdPaese of the IdFiscaleIVA being read
    bool trasmittente = false;
    std::pair<std::string, double> sconto;
    while (std::getline(in, line)) {
        // getline cuts at the line feed and leaves the carriage return of a CRLF file.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string name;
        std::string value;
        if (!element(line, name, value)) {
            const size_t open = line.find('<');
            if (open == std::string::npos)
                continue;
            const bool closing = line.compare(open, 2, "</") == 0;
            const std::string tag = line.substr(open + (closing ? 2 : 1),
                                                line.find('>', open) - open - (closing ? 2 : 1));
            if (tag == "IdTrasmittente")
                trasmittente = !closing;
            // A discount block met before the first row has no row to join, hence the test on
            // `linee`.
            if (tag == "ScontoMaggiorazione" && closing && !f.linee.empty())
                f.linee.back().sconti.push_back(sconto);
            if (tag == "DettaglioLinee" && !closing)
                f.linee.emplace_back();
            if (tag == "DatiRiepilogo" && !closing)
                f.riepiloghi.emplace_back();
            // Closing a discount goes back to the row, not to no block: the row's PrezzoTotale and
            // AliquotaIVA come after it and would otherwise be lost.
            if (tag == "DettaglioLinee" || tag == "DatiRiepilogo" || tag == "ScontoMaggiorazione" ||
                tag == "IdFiscaleIVA")
                block = closing ? (tag == "ScontoMaggiorazione" ? "DettaglioLinee" : "") : tag;
            continue;
        }
        const double number = std::atof(value.c_str());
        if (block == "DettaglioLinee") {
            // back() has a row here, since the opening tag that set `block` also added one.
            LineaLetta& l = f.linee.back();
            if (name == "AliquotaIVA")
                l.aliquota = value;
            else if (name == "Natura")
                l.natura = value;
            else if (name == "Quantita")
                l.quantita = number;
            else if (name == "PrezzoUnitario")
                l.prezzo = number;
            else if (name == "PrezzoTotale")
                l.totale = number;
        } else if (block == "ScontoMaggiorazione") {
            // Tipo starts the pair afresh with 0 %, so it has to come before Percentuale in the
            // file.
            if (name == "Tipo")
                sconto = {value, 0};
            else if (name == "Percentuale")
                sconto.second = number;
            else if (name == "Importo")
                ADD_FAILURE() << "a row discount carries an amount: " << line;
        } else if (block == "DatiRiepilogo") {
            RiepilogoLetto& r = f.riepiloghi.back();
            if (name == "AliquotaIVA")
                r.aliquota = value;
            else if (name == "Natura")
                r.natura = value;
            else if (name == "Arrotondamento")
                r.arrotondamento = number;
            else if (name == "ImponibileImporto")
                r.imponibile = number;
            else if (name == "Imposta")
                r.imposta = number;
        } else if (block == "IdFiscaleIVA") {
            // IdPaese precedes IdCodice, so `paese` already belongs to the code being read.
            if (name == "IdPaese")
                paese = value;
            else if (name == "IdCodice" && paese == "IT")
                f.codiciIva.push_back(value);
        } else if (name == "ImportoTotaleDocumento") {
            f.totaleDocumento = number;
        } else if (name == "ImportoRitenuta") {
            f.ritenuta = number;
        } else if (name == "ImportoPagamento") {
            f.pagamenti.push_back(number);
        } else if (name == "DataScadenzaPagamento") {
            f.scadenze.push_back(value);
        } else if (name == "CodiceFiscale" || (trasmittente && name == "IdCodice")) {
            f.codiciFiscali.push_back(value);
        }
    }
    return f;
}

void expectCoherentFatturaPa(const std::string& xml)
{
    const FatturaLetta f = leggiFatturaPa(xml);
    ASSERT_FALSE(f.linee.empty());
    std::map<std::string, long> linee; // by rate and nature, cents
    for (const LineaLetta& l : f.linee) {
        // A row without Quantita counts as one. Discounts compound: 3 x 19.99 less 10 % and then 5
        // % is 51.27435, which a total of 51.27 meets within the cent. The 1e-9 absorbs binary
        // noise at exactly one cent.
        double atteso = l.prezzo * l.quantita.value_or(1);
        for (const auto& [tipo, percentuale] : l.sconti)
            atteso *= 1 + (tipo == "MG" ? percentuale : -percentuale) / 100;
        EXPECT_LE(std::fabs(l.totale - atteso), 0.01 + 1e-9)
            << "line total " << l.totale << " against " << atteso;
        linee[l.aliquota + l.natura] += cents(l.totale);
    }
    std::map<std::string, long> riepiloghi;
    long totale = 0;
    for (const RiepilogoLetto& r : f.riepiloghi) {
        // The rounding is taken off the taxable amount to get back to the sum of the rows: 51.27
        // with a rounding of 41.27 stands for rows worth 10.00.
        riepiloghi[r.aliquota + r.natura] += cents(r.imponibile) - cents(r.arrotondamento);
        totale += cents(r.imponibile) + cents(r.imposta);
        EXPECT_LE(std::fabs(r.imposta - r.imponibile * std::atof(r.aliquota.c_str()) / 100),
                  0.01 + 1e-9)
            << "VAT " << r.imposta << " of " << r.imponibile << " at " << r.aliquota;
    }
    // Text rows leave a key worth 0 that the summaries may lack, and the other way round; such
    // keys would make the maps differ.
    std::erase_if(linee, [](const auto& e) { return e.second == 0; });
    std::erase_if(riepiloghi, [](const auto& e) { return e.second == 0; });
    EXPECT_EQ(linee, riepiloghi) << "lines plus rounding against taxable, by rate and nature";
    ASSERT_TRUE(f.totaleDocumento.has_value());
    EXPECT_EQ(cents(*f.totaleDocumento), totale);
    if (!f.pagamenti.empty()) {
        long pagato = 0;
        for (double p : f.pagamenti)
            pagato += cents(p);
        // The absolute value serves credit notes: a total of -122.00 is met by an instalment of
        // 122.00. With a withholding, 78.05 less 40.50 asks for 37.55.
        EXPECT_EQ(pagato, std::labs(cents(*f.totaleDocumento) - cents(f.ritenuta)))
            << "instalments against the document total less the withholding";
    }

    if (!missingPythonModule("stdnum", "python3-stdnum").empty()) {
        if (toolsRequired())
            ADD_FAILURE() << "needed but missing (AMB_REQUIRE_TOOLS is set): python3-stdnum";
        return;
    }
    std::string iva;
    std::string fiscali;
    for (const std::string& c : f.codiciIva)
        iva += " " + c;
    for (const std::string& c : f.codiciFiscali)
        fiscali += " " + c;
    // Each list travels as one argument that Python splits at blanks. The refused codes are
    // printed around a bar, so a bar alone means none was refused. A fiscal code may also be a VAT
    // number, as a company's is.
    const std::string script =
        std::string(systemPython) +
        " -c \"import sys, stdnum.it.iva as v, stdnum.it.codicefiscale as c\n"
        "a = sys.argv[1].split(); b = sys.argv[2].split()\n"
        "print(' '.join(x for x in a if not v.is_valid(x)) + '|' +"
        " ' '.join(x for x in b if not (v.is_valid(x) or c.is_valid(x))))\" '" +
        iva + "' '" + fiscali + "'";
    const CommandOutput out = runCommand(script);
    ASSERT_EQ(out.lines.size(), 1u);
    EXPECT_EQ(out.lines[0], "|") << "refused VAT numbers | fiscal codes";
}

void expectAcceptedFatturaPa(const std::string& path)
{
    // A failed assertion in the schema check leaves that function alone, so the amounts are still
    // checked.
    expectSchemaValidFatturaPa(path);
    expectCoherentFatturaPa(readAll(path));
}

} // namespace ambtest
