// The fiscal receipt program's save and print: a receipt of 200 article rows stored (record,
// rows file, 200 issue movements with their stock, under the counters lock) on a company of
// 3,000, 10,000 and 30,000 articles and warehouse movements, beside its floor on a twin
// company, and printed on the receipt layout into the print file beside a floor that writes the
// print file's text by hand.
//
// The save's floor, under the same locks: the stamps from the moment on read once from the
// stamped files' bytes, the rows file's text written by hand, the receipt's record and the 200
// movements written in one run each, every article read and written back under its lock with
// its three stock members, and the slots.

#include "bench/bench_company.h"
#include "bench/by_hand.h"
#include "bench/document_floor.h"
#include "bench/ours_and_floor.h"
#include "bench/print_file_floor.h"
#include "common/invoices/receipt_save.h"
#include "common/layouts/default_positions.h"
#include "common/layouts/field_catalogue.h"
#include "common/layouts/layout_file.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "common/records/ddt.h"
#include "common/records/invoice.h"
#include "common/records/journal.h"
#include "common/records/movement.h"
#include "common/report/invoice_page.h"
#include "common/report/print_file.h"
#include "platform/forms/printer.h"
#include "platform/vb/files.h"
#include "platform/vb/lock.h"
#include "platform/vb/numbers.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using amb::records::CounterSlot;
using amb::records::RecArticolo;
using amb::records::RecMovMag;

using amb::records::RecContatore;
using amb::records::RecFattura;
using bench::offsetOf;
using bench::putValue;
using bench::valueOf;

// The receipt's fixed number of rows, which shapes the rows file as well as the test data: the
// floor writes this many rows even when the receipt holds fewer.
constexpr int rows = amb::invoices::righeRicevuta;

// A number as the rows files write it: a sign place (blank when not negative), the shortest
// digits with no zero before the point, and a blank.
std::string rowsNumberByHand(double v, char point = '.')
{
    // At 15 significant digits, even with a point and an exponent, the text stays well inside 40
    // characters.
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.15g", v < 0 ? -v : v);
    std::string_view d = digits;
    // Only a zero directly before a point goes, so 0.5 becomes " .5 " and -0.5 becomes "-.5 ",
    // while a plain 0 is one character long and stays " 0 ".
    if (d.size() > 1 && d[0] == '0' && d[1] == '.')
        d.remove_prefix(1);
    std::string out(1, v < 0 ? '-' : ' ');
    out.append(d).push_back(' ');
    // The point is replaced last, over the finished text: 12.2 with a comma gives " 12,2 ".
    if (point != '.')
        std::replace(out.begin(), out.end(), '.', point);
    return out;
}

// One company on disk with one receipt in memory, which save() and floor() store and print() and
// printFloor() print. Two of these with the same size start from the same bytes, so what ours and
// the floor leave behind can be compared file by file.
class Company
{
public:
    // The size must be at least the number of rows, or the division that spreads the rows over the
    // articles gives 0. It must also leave room for 200 more movements below 32767: 30,000 + 200 =
    // 30,200 still fits.
    const long articleCount, movementCount;
    std::string companyFile(const std::string& name) const { return company_.companyFile(name); }
    explicit Company(long size) : articleCount(size), movementCount(size)
    {
        std::string articles, movements;
        for (long n = 1; n <= articleCount; ++n) {
            RecArticolo a;
            a.codice = "ART" + std::to_string(n);
            a.descrizione = "Articolo " + std::to_string(n);
            a.disponibile = 1000;
            articles += vb::encodeRecord(a);
        }
        for (long n = 1; n <= movementCount; ++n) {
            RecMovMag m;
            m.data = "20260105";
            m.descrizione = "Carico iniziale";
            // The article number is 1 + n % articleCount, so it stays within 1 to articleCount: at
            // 3,000, movement 2,999 falls on article 3,000 and movement 3,000 on article 1.
            m.articolo = static_cast<int16_t>(1 + n % articleCount);
            m.quantita = 1;
            // Each seeded stamp is distinct and at most 46000.3, below the receipt's moment of
            // 46086.5, so none of them can take the stamp the receipt asks for.
            m.marcatempo = 46000 + static_cast<double>(n) / 100000;
            movements += vb::encodeRecord(m);
        }
        vb::Err err;
        if (!vb::writeFile(err, company_.companyFile("ambrelo.art"), articles) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.mag"), movements))
            throw std::runtime_error("cannot write the company's files");
        // Kept in memory so that reset() can put back the same bytes without encoding the records
        // again.
        articles_ = articles;
        movements_ = movements;
        settings_.caricaconfig();
        const amb::layouts::Catalogue c = amb::layouts::buildCatalogue(2);
        layout_ = amb::layouts::defaultLayout(c.fields, c.columns);
        amb::layouts::coordinatedefault(layout_, 2, false);
        receipt_.numcliente = 1;
        receipt_.numero = "1";
        // Day, month, year, each at a fixed place: floor() cuts this text by position to build the
        // movements' date.
        receipt_.dataemissione = receipt_.dataregistrazione = "05/03/2026";
        receipt_.pagamento = 0;
        receipt_.scorporo = true;
        receipt_.aliquote.aliquote[1] = "22";
        for (int r = 1; r <= rows; ++r) {
            amb::docedit::RigaDoc l;
            // Rows are spread evenly over the archive, each on an article of its own: at 3,000
            // articles the step is 15, so row 1 takes article 15 and row 200 article 3,000. The
            // largest number is at most articleCount, which has to fit in 16 bits.
            l.numart = static_cast<int16_t>(r * (articleCount / rows));
            l.codice = "ART" + std::to_string(l.numart);
            l.descrizione = "Articolo " + std::to_string(l.numart);
            l.um = "PZ";
            l.iva = 1;
            l.quantita = 2;
            l.prezzo = 12.20;
            l.sconto1 = 10;
            receipt_.righe.push_back(l);
        }
        receipt_.momento = 46086.5;
        // Taken only now because printed() copies the receipt's header and rows as they stand. A
        // later change to receipt_ would not reach the print.
        dati_ = printed();
        reset();
    }

    // The archives as made: no receipt, the 30,000 movements and articles as they were.
    void reset()
    {
        vb::Err err;
        if (!vb::writeFile(err, company_.companyFile("ambrelo.art"), articles_) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.mag"), movements_) ||
            !vb::writeFile(err, company_.companyFile("ambrelo.ric"), ""))
            throw std::runtime_error("cannot write the company's files");
        // The result is not checked, since on a first run there is no rows file to remove. A
        // leftover r1 would push the next serial on to 2, because the floor passes over numbers
        // whose file exists.
        std::remove(company_.companyFile("r1").c_str());
        company_.setCounts({{CounterSlot::Articoli, articleCount},
                            {CounterSlot::MovimentiMagazzino, movementCount},
                            {CounterSlot::RicevuteFiscali, 0}});
    }

    amb::invoices::EsitoRicevuta save()
    {
        vb::Err err;
        // The archives are opened on every call, so opening and closing them is part of what a
        // save costs here, as it is in floor().
        amb::archives::CountersFile tot(err);
        vb::Archive<amb::records::RecFattura> ric(err);
        vb::Archive<RecArticolo> art(err);
        vb::Archive<RecMovMag> mag(err);
        if (!tot.open(company_.companyFile("ambrelo.tot")) ||
            !ric.open(company_.companyFile("ambrelo.ric")) ||
            !art.open(company_.companyFile("ambrelo.art")) ||
            !mag.open(company_.companyFile("ambrelo.mag")))
            throw std::runtime_error("cannot open the company's files");
        amb::invoices::ReceiptFiles files{tot, ric, art, mag, company_.companyFile("")};
        return amb::invoices::salvaricevuta(files, settings_, receipt_);
    }

    // The receipt as the print takes it.
    amb::report::DatiFattura printed() const
    {
        // Both print() and printFloor() read this one structure, so any difference between their
        // files comes from the printing and not from the data.
        amb::report::DatiFattura d;
        d.ricevuta = true;
        d.numero = receipt_.numero;
        d.dataEmissione = receipt_.dataemissione;
        // The summary amounts are set here and not added up from the rows. The floor's totals
        // follow from them: 2000 taxable, 440 tax and 2440 in all.
        d.riepiva[1] = {2000, 440, 0};
        d.aliquota[1] = "22";
        for (const amb::docedit::RigaDoc& l : receipt_.righe)
            d.righe.push_back(
                {l.numart, l.descrizione, l.um, l.iva, l.quantita, l.prezzo, l.sconto1, 0});
        // The code is built from the number without reading the articles file; the floor builds
        // the same text in its first column.
        d.codiceArticolo = [](long n) { return "ART" + std::to_string(n); };
        return d;
    }
    std::string printPath() { return amb::report::printFilePath(company_.install()); }

    amb::report::EsitoFattura print()
    {
        // A fresh printer and grid for each call, so no font or grid state passes from one print
        // to the next.
        forms::Printer printer(company_.host);
        vb::Err err;
        amb::layouts::Grid grid;
        return amb::report::stampafattura(printer, err, printPath(), settings_, dati_, layout_,
                                          grid);
    }

    // The print's floor: the print file's text by hand, from the layout's records and the
    // receipt's data: per page the format's fields (the last page's summary on the last page
    // only) and its rows, each a text record at its field's place (a right-aligned one ending
    // there, as wide as the printer measures it in its field's font), a page-end record after
    // each page; written through a work file put in place.
    void printFloor(const std::string& path)
    {
        const amb::report::DatiFattura& d = dati_;
        bench::PrintBytes bytes;
        std::string& out = bytes.out;
        out.append(amb::report::formatLinePortrait).append("\r\n");
        auto line = [&](std::string_view t) { out.append(t).append("\r\n"); };
        // Reads the number a text starts with and gives 0 when it starts with none. The view is
        // copied to a string because strtol needs a closing null.
        auto leading = [](std::string_view t) {
            return static_cast<int>(std::strtol(std::string(t).c_str(), nullptr, 10));
        };
        // A layout record's first text holds its place: x in the first three characters, y in the
        // last three. "120045" gives x 120 and y 45.
        auto xOf = [&](const amb::layouts::LayoutRecord& r) {
            return leading(std::string_view(r[0]).substr(0, 3));
        };
        auto yOf = [&](const amb::layouts::LayoutRecord& r) {
            const std::string& p = r[0];
            return leading(std::string_view(p).substr(p.size() > 3 ? p.size() - 3 : 0));
        };
        // Writes one text record. The order of the numbers and lines below is the print file's
        // own, and the benchmark compares the whole file with ours, so none may move or be left
        // out, blank texts included.
        auto place = [&](const amb::layouts::LayoutRecord& r, int x, int y, std::string_view text,
                         bool right) {
            // A field whose x or y is zero or less has no place on the page and leaves no record
            // at all.
            if (x <= 0 || y <= 0)
                return;
            const std::string t(bench::trimmedView(text));
            // The size goes through single precision on purpose of equality: a size such as 8.1
            // has no exact float value, and keeping the full double could give other digits than a
            // size held as a float.
            const double size = static_cast<float>(std::strtod(r[1].c_str(), nullptr));
            double x1 = x;
            if (right) {
                // The width depends on the scale and on the whole font, so all five are set before
                // measuring. Millimetres are the unit of x, from which the width is taken to find
                // the left edge.
                printer_.setScaleMode(forms::ScaleMode::Millimeters);
                printer_.setFontSize(size);
                printer_.setFontName(r[2]);
                printer_.setFontBold(r[3] != "0");
                printer_.setFontItalic(r[4] != "0");
                x1 = x - printer_.textWidth(t);
            }
            bytes.number(3);
            bytes.number(x1);
            bytes.number(y);
            bytes.number(0);
            bytes.number(0);
            bytes.number(size);
            bytes.number(std::strtod(r[5].c_str(), nullptr));
            line(t);
            line(r[2]);
            bytes.number(leading(r[3]));
            bytes.number(leading(r[4]));
        };
        auto amount = [](double v) { return v == 0 ? std::string() : bench::amountByHand(v); };
        // The VAT codes in use take the summary's four lines in order.
        std::array<int, 4> vatLine{};
        // Only codes with a taxable amount count towards taxable and tax, while the exempt amounts
        // of all twelve are added. With codes 1 and 4 in use vatLine becomes {1, 4, 0, 0}; here it
        // is {1, 0, 0, 0}. From the fourth code in use on, each takes the last line over from the
        // one before.
        double taxable = 0, tax = 0, exempt = 0;
        for (int k = 1, used = 0; k <= 12; ++k) {
            const auto& v = d.riepiva[static_cast<size_t>(k)];
            taxable += v[0] != 0 ? v[0] : 0;
            tax += v[0] != 0 ? v[1] : 0;
            exempt += v[2];
            if (v[0] != 0)
                vatLine[static_cast<size_t>(std::min(used++, 3))] = k;
        }
        // Gives the text of layout field e and whether it is right-aligned. The ranges are tried
        // before the switch, and a number that matches nothing yields an empty text, which still
        // gets its record if the field has a place.
        auto field = [&](int e, int page) -> std::pair<std::string, bool> {
            if (e >= 1 && e <= 16)
                return {d.intestazione[static_cast<size_t>(e)], false};
            // Three fields to each summary line: taxable, rate, tax. Field 64 is line (64 - 60) /
            // 3 = 1 with remainder 1, so the rate of the second line. A line without a code has 0
            // in vatLine, and its rate is left empty.
            if (e >= 60 && e <= 71) {
                const int code = vatLine[static_cast<size_t>((e - 60) / 3)];
                const auto& v = d.riepiva[static_cast<size_t>(code)];
                switch ((e - 60) % 3) {
                case 0:
                    return {amount(v[0]), true};
                case 1:
                    return {code == 0 ? "" : d.aliquota[static_cast<size_t>(code)], false};
                default:
                    return {amount(v[1]), true};
                }
            }
            // Only the even numbers 52, 54, 56 and 58 carry an amount, from sca[0] to sca[3]; the
            // odd ones fall through to the empty default.
            if (e >= 52 && e <= 59 && (e - 52) % 2 == 0)
                return {
                    amount(std::strtod(d.sca[static_cast<size_t>((e - 52) / 2)].c_str(), nullptr)),
                    true};
            if (e >= 72 && e <= 77 && (e - 72) % 2 == 0)
                return {"", true};
            switch (e) {
            case 33:
                return {d.numero, false};
            case 34:
                return {d.dataEmissione, false};
            case 35:
                return {std::to_string(page), false};
            case 78:
                return {amount(taxable), true};
            case 79:
                return {amount(tax), true};
            case 80:
                return {amount(taxable + tax + exempt), true};
            case 81:
                return {settings_.config[4], false};
            case 82:
                return {"RICEVUTA FISCALE", false};
            default:
                return {"", false};
            }
        };
        // Records 85 and 86 mark the start and end of the rows area, and a row is 4 high: starts
        // of 100 and 220 would give 120 / 4 = 30 rows. The lower bound of 1 keeps the page count
        // below from dividing by zero.
        const int perPage =
            std::max(1, std::abs(xOf(layout_.record(86)) - xOf(layout_.record(85))) / 4);
        // The last row with a description decides the length, so blank rows before it are still
        // printed and those after it add no page.
        int last = 0;
        for (int n = 1; n <= static_cast<int>(d.righe.size()) && n <= 200; ++n)
            if (!bench::trimmedView(d.righe[static_cast<size_t>(n - 1)].descrizione).empty())
                last = n;
        // Rounded up: 200 rows at 30 a page give 229 / 30 = 7 pages. With no described row there
        // are no pages, and the file holds just its format line.
        const int pages = (last + perPage - 1) / perPage;
        for (int p = 1; p <= pages; ++p) {
            for (int e = 1; e <= 84; ++e) {
                // Fields 83 and 84 lie outside the summary's range, so they are placed on every
                // page.
                if (e >= 52 && e <= 82 && p != pages)
                    continue;
                const auto [text, right] = field(e, p);
                place(layout_.record(e), xOf(layout_.record(e)), yOf(layout_.record(e)), text,
                      right);
            }
            for (int r = 1; r <= perPage; ++r) {
                const int n = r + perPage * (p - 1);
                if (n > 200)
                    continue;
                static const amb::report::RigaStampa none;
                // Past the receipt's last row an empty row stands in, so a part-filled last page
                // still gets its nine records for each remaining row, with blank texts.
                const amb::report::RigaStampa& l = n <= static_cast<int>(d.righe.size())
                                                       ? d.righe[static_cast<size_t>(n - 1)]
                                                       : none;
                // Amounts are cut to cents after adding 0.51. For 2 at 12.20 the gross is
                // floor(2440.51) / 100 = 24.40; a row without a quantity counts its price once.
                const double gross =
                    std::floor((l.quantita != 0 ? l.prezzo * l.quantita : l.prezzo) * 100 + 0.51) /
                    100;
                // The discounts apply one after the other, the second on what the first left, each
                // discount rounded to cents by itself. At 10 per cent: floor(244.51) / 100 = 2.44
                // off 24.40, leaving 21.96.
                double net = gross - std::floor(gross * l.sconto1 + 0.51) / 100;
                net =
                    std::floor((net - std::floor(net * l.sconto2 + 0.51) / 100) * 100 + 0.51) / 100;
                std::string discounts =
                    l.sconto1 != 0 && l.sconto2 != 0
                        ? std::to_string(l.sconto1) + "+" + std::to_string(l.sconto2)
                    : l.sconto1 != 0 ? std::to_string(l.sconto1)
                    : l.sconto2 != 0 ? std::to_string(l.sconto2)
                                     : std::string();
                char quantity[40] = "";
                if (l.quantita != 0)
                    std::snprintf(quantity, sizeof quantity, "%g", l.quantita);
                // The order is that of layout records 87 to 95, one per column, and the alignments
                // below follow the same order. The rate is shown only for a row with an amount,
                // and the range check on its code keeps the lookup within the twelve codes.
                const std::string texts[9] = {
                    l.numart < 1 ? std::string() : "ART" + std::to_string(l.numart),
                    l.descrizione,
                    quantity,
                    l.um,
                    amount(l.prezzo),
                    amount(gross),
                    amount(net),
                    discounts,
                    gross != 0 && l.iva >= 1 && l.iva <= 12 ? d.aliquota[static_cast<size_t>(l.iva)]
                                                            : std::string()};
                static constexpr bool right[9] = {false, false, true,  false, true,
                                                  true,  true,  false, false};
                // The number that xOf reads from record 85 serves as a height here: the first row
                // starts on it and each further one lies 4 lower.
                const int y = xOf(layout_.record(85)) + 4 * (r - 1);
                for (int col = 0; col < 9; ++col)
                    place(layout_.record(87 + col), xOf(layout_.record(87 + col)), y, texts[col],
                          right[col]);
            }
            bytes.pageEnd();
        }
        vb::Err err;
        if (!vb::writeFile(err, path, out))
            throw std::runtime_error("cannot write the floor's print file");
    }

    // The floor of save(): the same receipt stored by hand.
    void floor()
    {
        const amb::invoices::DatiRicevuta& d = receipt_;
        const std::string folder = company_.companyFile("");
        vb::Err err;
        vb::Archive<RecContatore> tot(err);
        vb::RandomFile ric(err, RecFattura::length), mag(err, RecMovMag::length),
            art(err, RecArticolo::length);
        if (!tot.open(folder + "/ambrelo.tot") || !ric.open(folder + "/ambrelo.ric") ||
            !mag.open(folder + "/ambrelo.mag") || !art.open(folder + "/ambrelo.art"))
            throw std::runtime_error("cannot open the floor's files");
        // Counts are 16-bit, so 32767 is the most a slot can hold. Both this check and the one for
        // the movements come before the first write, so a full archive is refused with nothing
        // stored.
        if (bench::slotOf(tot, CounterSlot::RicevuteFiscali).count >= 32767)
            throw std::runtime_error("the receipts are full");
        const long articles = bench::slotOf(tot, CounterSlot::Articoli).count;
        // "05/03/2026" becomes "20260305". The text must have all ten characters, since the cuts
        // go by position.
        auto ymd = [](const std::string& dmy) {
            return dmy.substr(6, 4) + dmy.substr(3, 2) + dmy.substr(0, 2);
        };
        // The rows that move stock, and the movements' price: discounted, VAT taken off.
        std::vector<const amb::docedit::RigaDoc*> moving;
        for (const amb::docedit::RigaDoc& l : d.righe)
            if (l.quantita - l.evaso > 0 && l.numart > 0 && l.numart <= articles)
                moving.push_back(&l);
        if (bench::slotOf(tot, CounterSlot::MovimentiMagazzino).count +
                static_cast<long>(moving.size()) >
            32767)
            throw std::runtime_error("the movements are full");

        // Under slot 7's lock: the first second from the moment on that no stamped file holds.
        const vb::FileLock stampLock = bench::lockSlot(tot, CounterSlot::FattureEmesse);
        std::vector<double> taken;
        // Collects one file's stamps, reading as many records as its counter slot says. An archive
        // that is empty or cannot be opened adds nothing.
        const auto stamps = [&](const char* name, int length, size_t at, CounterSlot slot) {
            const long count = bench::slotOf(tot, slot).count;
            vb::Err e;
            vb::RandomFile f(e, length);
            if (count <= 0 || !f.open(folder + "/" + name, vb::Access::Read))
                return;
            bench::FileRuns runs(folder + "/" + name, length);
            for (long n = 1; n <= count; ++n) {
                const std::string_view r = runs.record(n);
                double v = 0;
                // A record too short to hold the stamp leaves 0, which is below the moment and so
                // is ignored. The bytes are copied out because a double inside a record need not
                // be aligned.
                if (r.size() >= at + sizeof v)
                    std::memcpy(&v, r.data() + at, sizeof v);
                // Earlier stamps cannot clash, because the search below only moves forward from
                // the moment.
                if (v >= d.momento)
                    taken.push_back(v);
            }
        };
        stamps("ambrelo.fte", RecFattura::length, offsetOf<&RecFattura::marcatempo>(),
               CounterSlot::FattureEmesse);
        stamps("ambrelo.mag", RecMovMag::length, offsetOf<&RecMovMag::marcatempo>(),
               CounterSlot::MovimentiMagazzino);
        stamps("ambrelo.gio", amb::records::RecMovimento::length,
               offsetOf<&amb::records::RecMovimento::collegamento>(),
               CounterSlot::MovimentiContabili);
        stamps("ambrelo.bol", amb::records::RecDdt::length,
               offsetOf<&amb::records::RecDdt::marcatempo>(), CounterSlot::DocumentiTrasporto);
        stamps("ambrelo.ftr", RecFattura::length, offsetOf<&RecFattura::marcatempo>(),
               CounterSlot::FattureRicevute);
        stamps("ambrelo.ric", RecFattura::length, offsetOf<&RecFattura::marcatempo>(),
               CounterSlot::RicevuteFiscali);
        double stamp = d.momento;
        // Steps on by one second, 1/86400 of a day, until the stamp is free. On the seeded company
        // nothing is taken and it stays 46086.5.
        while (std::find(taken.begin(), taken.end(), stamp) != taken.end())
            stamp += 1.0 / 86400;

        // Under the receipts' slot lock: the serial, the rows file, the record.
        const vb::FileLock receiptLock = bench::lockSlot(tot, CounterSlot::RicevuteFiscali);
        // Read again under the lock, so that the count and serial used here cannot change before
        // they are written back.
        RecContatore slot = bench::slotOf(tot, CounterSlot::RicevuteFiscali);
        float serial = slot.serial + 1;
        struct stat st;
        // A number whose rows file already exists is passed over, so an existing file is not
        // overwritten: with serial 0 stored and r1 present, the receipt takes r2.
        while (::stat((folder + "/r" + std::to_string(static_cast<long>(serial))).c_str(), &st) ==
               0)
            serial += 1;
        std::string text;
        auto line = [&](std::string_view s) { text.append(s).append("\r\n"); };
        // Fixed-width text: trimmed, then cut or filled with blanks, so "ART15" in 15 places is
        // followed by ten blanks.
        auto padded = [&](const std::string& s, size_t n) {
            const std::string t = vb::trim(s);
            line(t.size() >= n ? t.substr(0, n) : t + std::string(n - t.size(), ' '));
        };
        line(rowsNumberByHand(d.numcliente));
        line(rowsNumberByHand(0));
        for (const std::string& s : d.spedizione)
            line(s);
        line(rowsNumberByHand(d.causale));
        line(rowsNumberByHand(d.aspetto));
        line(d.sped);
        line(d.scorporo ? "1" : "0");
        line(d.numero);
        line(d.dataemissione);
        line(d.dataregistrazione);
        // Rows the receipt lacks are written as empty ones, so the file has the same number of
        // lines whatever the receipt holds.
        for (int r = 0; r < rows; ++r) {
            const amb::docedit::RigaDoc empty;
            const amb::docedit::RigaDoc& l =
                static_cast<size_t>(r) < d.righe.size() ? d.righe[static_cast<size_t>(r)] : empty;
            line(rowsNumberByHand(l.numart));
            padded("", 15);
            padded(l.codice, 15);
            padded(l.descrizione, 60);
            padded(l.um, 2);
            line(rowsNumberByHand(l.sconto1));
            line(rowsNumberByHand(l.sconto2));
            // Codes outside 1 to 8 are stored as 0. Quantity and price are the two numbers written
            // with a comma, so 12.2 becomes " 12,2 ".
            line(rowsNumberByHand(l.iva >= 1 && l.iva <= 8 ? l.iva : 0));
            line(rowsNumberByHand(l.quantita, ','));
            line(rowsNumberByHand(l.prezzo, ','));
        }
        // The rows file comes before the record that links to it, so a failure here leaves no
        // record pointing at a file that is not there.
        if (!vb::writeFile(err, folder + "/r" + std::to_string(static_cast<long>(serial)), text))
            throw std::runtime_error("cannot write the floor's rows file");
        // The rest of the record is the one handed to floorRecord(); only the link to the rows
        // file and the stamp are worked out here.
        RecFattura h = header_;
        h.link = serial;
        h.marcatempo = stamp;
        // Written just past the current count. The count itself is stored at the very end, so
        // after a failure in between, the counter still does not include this record.
        const long n = slot.count + 1;
        if (!ric.writeRun(n, vb::encodeRecord(h)))
            throw std::runtime_error("cannot write the floor's receipt");

        // Under slot 11's lock: the movements in one run, each article under its lock.
        {
            const vb::FileLock movedLock = bench::lockSlot(tot, CounterSlot::MovimentiMagazzino);
            RecContatore moved = bench::slotOf(tot, CounterSlot::MovimentiMagazzino);
            std::string posted;
            for (const amb::docedit::RigaDoc* l : moving) {
                // The rate is kept as text and looked up by the row's VAT code: code 1 gives "22",
                // so 22.
                const double rate = vb::val(d.aliquote.aliquote[static_cast<size_t>(l->iva)]);
                const double net = l->prezzo * (100 - l->sconto1) / 100 * (100 - l->sconto2) / 100;
                RecMovMag m;
                m.data = ymd(d.dataregistrazione);
                m.descrizione = d.descrizioneMagazzino;
                m.progressivi = 1;
                m.documento = ("RF " + d.numero).substr(0, 12);
                m.marcatempo = stamp;
                m.articolo = l->numart;
                m.anagrafica = static_cast<int16_t>(d.numcliente);
                m.quantita = l->quantita - l->evaso;
                // The price includes VAT, so it is divided by 1 + rate and rounded to cents: 12.20
                // less 10 per cent is 10.98, and 10.98 / 1.22 = 9.00.
                m.prezzo = std::round(net / ((rate + 100) / 100) * 100) / 100;
                m.tipo = static_cast<int16_t>(amb::records::TipoMovimento::Scarico);
                posted += vb::encodeRecord(m);
                // Locks just this article's bytes, counted from 0: article 15 starts at 14 record
                // lengths. The lock lasts for one pass of the loop, covering both the read and the
                // write, so no other holder can change the stock between them.
                const vb::FileLock lock(art,
                                        static_cast<long long>(l->numart - 1) * RecArticolo::length,
                                        RecArticolo::length);
                std::string a = art.read(l->numart);
                if (!lock.locked() || err)
                    throw std::runtime_error("cannot read the floor's article");
                // The three members are changed inside the record's bytes and the rest is left as
                // read. For 2 pieces at 9.00, availability goes from 1000 to 998, quantity sold
                // rises by 2 and sales by 18.
                putValue<&RecArticolo::disponibile>(a, valueOf<&RecArticolo::disponibile>(a) -
                                                           m.quantita);
                putValue<&RecArticolo::qtavenduta>(a, valueOf<&RecArticolo::qtavenduta>(a) +
                                                          m.quantita);
                putValue<&RecArticolo::importovendite>(a, valueOf<&RecArticolo::importovendite>(a) +
                                                              m.quantita * m.prezzo);
                if (!art.writeRun(l->numart, a))
                    throw std::runtime_error("cannot write the floor's article");
            }
            // The movements follow the last counted one in a single write, and only then does the
            // counter take them in.
            if (!mag.writeRun(moved.count + 1, posted))
                throw std::runtime_error("cannot write the floor's movements");
            moved.count = static_cast<int16_t>(moved.count + static_cast<long>(moving.size()));
            moved.changed = 1;
            if (!tot.put(static_cast<long>(CounterSlot::MovimentiMagazzino), moved))
                throw std::runtime_error("cannot write the counters");
        }
        // The movements' lock ended with the block above; the receipts' slot is written last,
        // still under its own lock, once the receipt, stock and movements are all in place.
        slot.count = static_cast<int16_t>(n);
        slot.serial = serial;
        slot.changed = 1;
        // The last number never goes back: a receipt numbered below the highest leaves it as it
        // was. A number that does not start with digits counts as 0.
        slot.lastNumber = static_cast<int16_t>(
            std::max<long>(slot.lastNumber, std::strtol(d.numero.c_str(), nullptr, 10)));
        if (!tot.put(static_cast<long>(CounterSlot::RicevuteFiscali), slot))
            throw std::runtime_error("cannot write the counters");
    }
    // The floor's record of the receipt, but for its serial and stamp, from the form's data.
    void floorRecord(const RecFattura& h) { header_ = h; }

private:
    // Must stay ahead of settings_ and printer_: members are built in the order they are declared,
    // and both take something from the company in their initialisers.
    bench::Company company_;
    std::string articles_, movements_;
    amb::printing::Settings settings_{company_.install(), 0};
    amb::layouts::Layout layout_;
    amb::invoices::DatiRicevuta receipt_;
    amb::report::DatiFattura dati_;
    forms::Printer printer_{company_.host};
    RecFattura header_;
};

void SaveReceiptOf200Rows(benchmark::State& state)
{
    auto& twins = bench::companyOf<bench::Twins<Company>>(state.range(0));
    // Each save adds a receipt and its movements, and lowers the stock. Both twins therefore go
    // back to the start, or later runs would work on larger files and other serials.
    auto reset = [&] {
        twins.ours.reset();
        twins.floor.reset();
    };
    auto ours = [&] {
        const amb::invoices::EsitoRicevuta e = twins.ours.save();
        if (!e)
            throw std::runtime_error(e.message);
        return e;
    };
    // Once each, the floor's record the one ours stored, then the twins must hold the same
    // bytes.
    reset();
    // The order matters: ours saves first, because the floor needs the record it returns.
    twins.floor.floorRecord(ours().record);
    twins.floor.floor();
    if (!twins.sameFiles({"ambrelo.ric", "ambrelo.mag", "ambrelo.art", "ambrelo.tot", "r1"})) {
        state.SkipWithError("the floor's receipt is not ours");
        return;
    }
    // The archives are put back between runs by the same reset used for the check above, so each
    // timed save starts from a company without receipts.
    bench::timedBetweenSteps(
        state, reset, [&] { benchmark::DoNotOptimize(ours().link); }, [] {},
        [&] { twins.floor.floor(); });
    state.counters["rows"] = rows;
    // Read only after the timing, which fills in ours_ms. The divisor is the company's size and
    // not the 200 rows: 6 ms at 3,000 articles would show as 2 microseconds.
    state.counters["ours_us_per_record"] =
        state.counters["ours_ms"] * 1000 / static_cast<double>(state.range(0));
}
BENCHMARK(SaveReceiptOf200Rows)->Apply(bench::atThreeSizes)->Iterations(9);

// The print at 3,000, 10,000 and 30,000 articles and movements (the print reads neither: the
// sizes are the companies the saves ran on) beside its floor, whose print file is checked equal
// to ours before it is timed.
void PrintReceiptOf200Rows(benchmark::State& state)
{
    Company& c = bench::companyOf<bench::Twins<Company>>(state.range(0)).ours;
    // The floor writes beside our print file under a name of its own, so both exist at once for
    // the comparison.
    const std::string floorPath = c.printPath() + ".floor";
    int pages = 0;
    auto ours = [&] {
        const amb::report::EsitoFattura e = c.print();
        // A failed print throws here, so a file left by an earlier run cannot pass for this one's.
        if (!e.stampaok)
            throw std::runtime_error("the print file was not written");
        pages = e.pagine;
    };
    ours();
    c.printFloor(floorPath);
    vb::Err a, b;
    if (vb::readFile(a, c.printPath()) != vb::readFile(b, floorPath)) {
        state.SkipWithError("the floor's print file is not ours");
        return;
    }
    bench::oursAgainstFloor(state, ours, [&] { c.printFloor(floorPath); });
    state.counters["pages"] = pages;
}
BENCHMARK(PrintReceiptOf200Rows)->Apply(bench::atThreeSizes)->Iterations(9);

} // namespace
