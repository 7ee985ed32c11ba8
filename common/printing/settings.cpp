#include "common/printing/settings.h"

#include "common/printing/listing_style.h"

#include "common/archives/companies.h"
#include "common/archives/global_settings.h"
#include "platform/vb/archive.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <cmath>

// caricaconfig reads its four files one after the other and replaces whatever it cannot read
// by a default, so the loader never fails. The listing settings are read line by line into
// one text that keeps the last line read: a value whose line is missing takes its number from
// that text, which is why a file that stops early gives its last line to the values after it.

namespace amb::printing {

namespace {

// A 16-bit field takes a numeric value rounded to the nearest whole number (halves to even).
int16_t rounded(double value)
{
    return vb::cint(value).value_or(0);
}

int16_t rounded(const std::string& text)
{
    return rounded(vb::val(text));
}

// The values of the fields that came with the record layout of level "9": a new record
// starts with them and the upgrade of an older one sets them.
void setLevelNineValues(records::RecGenerale& g)
{
    g.livello = "9";
    g.autoliste = "1";
    g.colore1 = 16579315;
    g.colore2 = 16777215;
    g.duecolori = "1";
    g.riservato202 = "1";
}

} // namespace

Settings::Settings(const vb::Installation& install, int company)
    : install_(&install), company_(company)
{
}

records::RecGenerale defaultGeneralRecord()
{
    records::RecGenerale g;
    // Every byte not set below stays zero, texts included.
    g.riservato18 = std::string(165, '\0');
    g.riservato203 = std::string(39, '\0');
    g.riservato256 = std::string(90, '\0');
    g.annonumero = std::string(1, '\0');
    g.aziendaprec = std::string(3, '\0');
    g.ivadefault = "01";
    setLevelNineValues(g);
    return g;
}

namespace {

// The upgrade of a record of an older layout: only these fields change.
bool upgradeLevel(records::RecGenerale& g)
{
    if (g.livello == "9")
        return false;
    setLevelNineValues(g);
    return true;
}

bool mendVatCode(records::RecGenerale& g)
{
    double code = vb::val(g.ivadefault);
    if (code >= 1 && code <= 24)
        return false;
    g.ivadefault = "01";
    return true;
}

} // namespace

std::optional<ViewChoice> viewChoiceOf(int16_t code)
{
    if (code < 0 || code > 12 || code % 10 > 2 || (code > 2 && code < 10))
        return std::nullopt;
    return ViewChoice{code / 10, code % 10};
}

std::optional<int16_t> viewCodeOf(const ViewChoice& choice)
{
    if (choice.visua < 0 || choice.visua > 1 || choice.selvis < 0 || choice.selvis > 2)
        return std::nullopt;
    return static_cast<int16_t>(10 * choice.visua + choice.selvis);
}

void Settings::caricaconfig()
{
    // The company header: its first three lines head every report. No header, or a short
    // one, gives blank lines; one that is there and cannot be read is kept in
    // intestazioneIlleggibile, which the program says and which stops every printout.
    intestazioneIlleggibile.clear();
    {
        vb::Err err;
        vb::TextReader in(err);
        const std::string path = install_->companyFile(company_, "ambrelo.int");
        if (in.open(path))
            for (size_t n = 1; n <= 3; ++n)
                in.readLine(intestazione[n]);
        vb::clearIfPastEnd(err);
        if (err) {
            intestazioneIlleggibile = path;
            for (size_t n = 1; n <= 3; ++n)
                intestazione[n].clear();
            err.dismiss("kept in intestazioneIlleggibile, which the program says");
        }
    }

    // The currency settings: a file that is there and cannot be read leaves the defaults,
    // which could be the wrong currency, so it is kept in valuteIlleggibile as well.
    valuteIlleggibile.clear();
    archives::GlobalSettings euro;
    {
        vb::Err err;
        const std::string path = install_->programFile("ambrelo.eur");
        euro.read(path, err);
        if (err) {
            valuteIlleggibile = path;
            err.dismiss("kept in valuteIlleggibile, which the program says");
        }
    }
    config[1] = euro.euro;
    config[2] = euro.lirePerEuro;
    config[3] = euro.vecchiaValuta;
    config[4] = euro.valutaEuro;
    config[5] = euro.decimaliPrezzi;

    loadListingSettings();
    loadGeneralRecord();
}

void Settings::loadListingSettings()
{
    vb::Err err;
    vb::TextReader in(err);
    in.open(install_->programFile(listingStyleFile), vb::settingsFileLimit);

    RecTabStampa& page = tabstampa[0];
    std::string value;
    int16_t* margins[] = {&page.margsx, &page.margdx, &page.margsu, &page.marggiu, &page.modo};
    // A line that is not a number counts as a failed reading, as a missing one does.
    bool failed = false;
    for (int16_t* field : margins) {
        const std::optional<double> v =
            in.readValue(value) ? listingNumber(value) : std::optional<double>{};
        if (v)
            *field = rounded(*v);
        else
            failed = true;
    }
    if (failed || err) {
        page.margsx = 30;
        page.margdx = 950;
        page.margsu = 30;
        page.marggiu = 950;
        page.modo = static_cast<int16_t>(GridType::GrigliaLunghezzaFoglio);
    }

    // From here on every read is a whole line into `line`, which keeps the last line read.
    err.dismiss("a listing style that cannot be read gives the default page");
    std::string line;
    auto next = [&]() -> const std::string& {
        std::string read;
        if (in.readLine(read))
            line = read;
        return line;
    };
    double spacing = 0;
    for (size_t n = 0; n <= 5; ++n) {
        RecTabStampa& style = tabstampa[n];
        const double first = vb::val(next());
        if (n == 0)
            spacing = first;
        style.nomefont = vb::padRight(next(), 30);
        style.dimfont = rounded(next());
        style.grassetto = rounded(next());
        style.corsivo = rounded(next());
        style.colfont = vb::val(next());
    }
    if (err) {
        for (size_t n = 1; n <= 5; ++n) {
            tabstampa[n].nomefont = vb::padRight("Arial", 30);
            tabstampa[n].dimfont = 9;
            tabstampa[n].grassetto = 0;
            tabstampa[n].corsivo = 0;
            tabstampa[n].colfont = 0;
        }
        tabstampa[1].dimfont = 14;
        spacing = 4;
    }
    // The interline colour: an error still pending from the styles gives white as well.
    for (int i = 0; i < 6; ++i)
        next();
    tabstampa[0].colsfondo = err ? 16777215 : vb::val(line);

    tabstampa[0].opzione = rounded(spacing * 25 + 140);

    // Layout, separation line, coloured cells and the two row colours have no defaults: a
    // missing line leaves its value as it was.
    auto present = [&](auto&& apply) {
        std::string read;
        if (in.readLine(read))
            apply(read);
    };
    present([&](const std::string& l) { tabstampa[1].modo = rounded(l); });
    present([&](const std::string& l) { tabstampa[1].opzione = rounded(l); });
    present([&](const std::string& l) { tabstampa[2].opzione = rounded(l); });
    present([&](const std::string& l) { tabstampa[1].colsfondo = vb::val(l); });
    present([&](const std::string& l) { tabstampa[2].colsfondo = vb::val(l); });
    err.dismiss("print settings that cannot be read print with the defaults");
}

void Settings::loadGeneralRecord()
{
    const std::string companyRecord = install_->companyFile(company_, "ambrelo.gnr");
    const std::string templateRecord = install_->programFile("ambrelo.gnr");
    vb::Err err;
    generaleIlleggibile.clear();
    // The defaults serve in memory; no record is written from them, and the program's start
    // says the file.
    const auto illeggibile = [&](const std::string& path) {
        generale = records::RecGenerale{};
        mendVatCode(generale);
        upgradeLevel(generale);
        generaleIlleggibile = path;
        err.dismiss("kept in generaleIlleggibile, which the program's start says");
    };
    // Something there under the name (a folder too) is a record that cannot be read.
    if (vb::fileExists(companyRecord) || vb::folderExists(companyRecord)) {
        vb::Archive<records::RecGenerale> file(err);
        const bool letto =
            file.open(companyRecord) && file.read(1, generale) != vb::ReadStatus::Failed;
        file.close();
        if (!letto)
            return illeggibile(companyRecord);
        bool mended = mendVatCode(generale);
        mended = upgradeLevel(generale) || mended;
        // The loader never fails: a record it cannot write back stays mended in memory and
        // is mended again at the next start.
        if (mended)
            static_cast<void>(scrivegnr(err));
        return;
    }
    if (vb::fileExists(templateRecord) || vb::folderExists(templateRecord)) {
        // A template that cannot be read is never copied as an empty record: the company gets
        // no record until it can be read.
        vb::Archive<records::RecGenerale> file(err);
        const bool letto =
            file.open(templateRecord) && file.read(1, generale) != vb::ReadStatus::Failed;
        file.close();
        if (!letto)
            return illeggibile(templateRecord);
        upgradeLevel(generale);
        static_cast<void>(scrivegnr(err)); // made again at the next start when it fails
        return;
    }
    // A new company's PDF folder and general record; what cannot be made now is made again at
    // the next start, and the PDF program says so when it cannot write into the folder.
    static_cast<void>(vb::makeFolders(err, install_->pdfFolder()));
    generale = defaultGeneralRecord();
    static_cast<void>(scrivegnr(err));
}

std::string Settings::illeggibile() const
{
    return !intestazioneIlleggibile.empty() ? intestazioneIlleggibile : valuteIlleggibile;
}

bool Settings::scrivegnr(vb::Err& err)
{
    if (caricamento == 1)
        return true;
    if (!generaleIlleggibile.empty()) {
        err.raise(vb::ErrorCode::PermissionDenied, generaleIlleggibile, 1,
                  "il record generale non è stato letto e non viene riscritto");
        return false;
    }
    const std::string folder = install_->companyFolder(company_);
    // A link in the folder's place is no folder of the company: nothing is written through it.
    if (vb::entryKind(folder) != vb::EntryKind::Folder)
        return true; // the record stays in memory; the next start builds it again
    vb::Archive<records::RecGenerale> file(err);
    return file.open(install_->companyFile(company_, "ambrelo.gnr")) && file.put(1, generale);
}

} // namespace amb::printing
