#pragma once
// The printing module's settings, loaded once by each program (`caricaconfig`) and owned by
// the program: the currency settings `config`, the company heading `intestazione`, the page
// settings and text styles of the print column table `tabstampa` and the company's general
// record `generale`.
//
//     amb::printing::Settings settings(install, companyCode);
//     settings.caricaconfig();                 // never fails: every missing value has a default
//     if (!settings.illeggibile().empty()) ... // say it: nothing is printed on the defaults
//     if (settings.config[1] == "1") ...       // amounts in euro
//     settings.generale.vistapreventivi = 11;
//     if (!settings.scrivegnr(err)) ...        // back into the company's ambrelo.gnr
//
// The printer itself is the caller's: the styles and margins here are values it applies.

#include "common/records/general.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/installation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace amb::printing {

// One entry of the print column table; which entries use which field is told with each.
struct RecTabStampa
{
    int16_t ncolonne = 0;     // entry 0: columns in use, 1 .. 30
    int16_t tipotitoli = 0;   // entry 0: text lines per row, 1 or 2
    int16_t margsx = 0;       // entry 0: left edge, thousandths of the printer width
    int16_t margdx = 0;       // entry 0: right edge
    int16_t margsu = 0;       // entry 0: top edge, thousandths of the printer height
    int16_t marggiu = 0;      // entry 0: bottom edge
    int16_t modo = 0;         // entry 0: grid type (GridType); entry 1: layout (Layout)
    int16_t riserva = 0;      // the reports put 9 here
    int16_t larghezza = 0;    // entries 1 .. 30: relative column width
    int16_t formato = 0;      // entries 1 .. 30: number format kind, 0 text
    std::string testo;        // entries 1 .. 30: the cell of the row about to be printed
    std::string titolo;       // entries 1 .. 30: column heading
    std::string nomefont;     // entries 0 .. 5: font name of style n, 30 characters
    int16_t dimfont = 0;      // entries 0 .. 5: font size
    int16_t grassetto = 0;    // entries 0 .. 5: 1 bold
    int16_t corsivo = 0;      // entries 0 .. 5: 1 italic
    double colfont = 0;       // entries 0 .. 5: RGB colour; entry 5 also the grid colour
    int16_t opzione = 0;      // 0: row height in twips; 1: separation line; 2: coloured cells
    double colsfondo = 0;     // 0: interline colour; 1, 2: colours of the first and second row
    int16_t grassettocol = 0; // entries 1 .. 30: column printed bold
    int16_t corsivocol = 0;   // entries 1 .. 30: column printed italic
    // Entries 1 .. 30: 1, the column keeps its texts inside its rules: a text cell too wide
    // for it is printed whole in a smaller font rather than cut (a document number on a
    // register must be read as it is stored), and a numeric column's title is fitted so that
    // it does not run over the left rule on the classic frame.
    int16_t restringi = 0;
};

// Grid types of `tabstampa` entry 0 `modo`.
enum class GridType : int16_t {
    NessunaGriglia = 0,
    GrigliaLunghezzaTesto = 1,
    GrigliaLunghezzaFoglio = 2,
};

// Layouts of `tabstampa` entry 1 `modo`.
enum class Layout : int16_t {
    Classica = 0,
    Bande = 1,
};

class Settings
{
public:
    Settings(const vb::Installation& install, int company);

    // Reads, in order, the company header `ambrelo.int` (heading lines 1 .. 3), the global
    // settings `ambrelo.eur` (config 1 .. 5), the listing settings `ambrelo.tbl` (margins,
    // grid type, text styles, colours, row height) and the general record `ambrelo.gnr` of
    // the company folder, else the template of the program folder, else a default one; the
    // general record is written back when it had to be made or mended. Never fails: a header
    // or global settings file that is there and cannot be read is kept in
    // intestazioneIlleggibile or valuteIlleggibile for the program to say.
    void caricaconfig();

    // Writes `generale` as record 1 of the company's `ambrelo.gnr` (created when missing),
    // unless `caricamento` is 1 or the company folder is missing. False when the file could
    // not be written, or the record was not read (generaleIlleggibile; the error is in `err`):
    // the record is then in memory only.
    [[nodiscard]] bool scrivegnr(vb::Err& err);

    int company() const { return company_; }
    const vb::Installation& installation() const { return *install_; }

    std::array<std::string, 21> config;
    std::array<std::string, 21> intestazione;
    std::array<RecTabStampa, 31> tabstampa;
    records::RecGenerale generale;
    // The company's ambrelo.gnr, or the program folder's template a new company takes, when it
    // is there and could not be read ("" when read): the defaults are in `generale` and
    // scrivegnr refuses to write them.
    std::string generaleIlleggibile;
    // The company header `ambrelo.int` and the global settings `ambrelo.eur` when they are
    // there and could not be read ("" when read or missing): the heading lines are then
    // blank and config 1 .. 5 hold the defaults, which may be the wrong currency, so nothing
    // is printed or worked out on them.
    std::string intestazioneIlleggibile;
    std::string valuteIlleggibile;
    // The first of those two that could not be read, "" when both were.
    std::string illeggibile() const;
    // 1 while a register window sets its view buttons: the general record is not written.
    int caricamento = 0;
    // The separators of the number settings in force; the suite runs with the Italian ones.
    vb::NumberSeparators numberSettings;

private:
    void loadListingSettings();
    void loadGeneralRecord();

    const vb::Installation* install_;
    int company_;
};

// The view option buttons of a register window for a view code of the general record: the
// index of the selected `visua` button (0 from the first entry, 1 from the last) and of the
// selected `selvis` button (0 all, 1 the last 1000, 2 the last 5000). Only the codes 0, 1, 2,
// 10, 11 and 12 name a choice; any other code leaves the form's own defaults.
struct ViewChoice
{
    int visua = 0;
    int selvis = 0;
};
std::optional<ViewChoice> viewChoiceOf(int16_t code);
// The code stored for a selected pair: 10 x visua + selvis.
std::optional<int16_t> viewCodeOf(const ViewChoice& choice);

// The general record a company gets when neither its folder nor the program folder has one.
records::RecGenerale defaultGeneralRecord();

} // namespace amb::printing
