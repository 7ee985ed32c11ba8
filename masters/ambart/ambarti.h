#pragma once
// The import window "Importazione articoli": a text file of fixed-position fields, its field
// map of the 21 importable article fields, the prefix, the replacement values and the amount
// divisor, and the treatment of codes already in the archive; the real run stores the
// articles, the check run writes them into the work file for the review list
// "Elenco articoli da importare".
//
// The field map and the count of the last run live in the program (ArticleImport), so that
// they survive closing and reopening the window; every control starts afresh at each opening.

#include "common/masters/import_window.h"
#include "common/printing/settings.h"
#include "common/records/article.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/form.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ambart {

class Program;

inline constexpr int articleImportFields = 21;

// What the import keeps while the article program runs: the map (entries 1 .. 31, entries 22
// to 31 stored but never read) and the records the last run wrote.
struct ArticleImport
{
    std::array<double, 32> start{};
    std::array<double, 32> length{};
    long written = 0;
};

// How records whose code is already in the archive are treated (`doppi`).
enum class Doppi : int {
    ImportaTutto = 0, // every record as a new article
    Aggiorna = 1,     // new codes as new articles, known codes update their article
    SoloNuovi = 2,    // new codes only; records of known codes are left out
};

// The choices of the window that shape how records are read.
struct ArticleImportOptions
{
    double recordLength = 0;
    bool crlf = false;
    std::string prefix;   // put in front of every code when not blank
    int category = -1;    // the category number that replaces the file's; -1 none
    std::string supplier; // replaces the supplier link when not blank
    std::string stock;    // replaces the stock when not blank
    int vatCode = 0;      // the VAT code that replaces the file's; 0 none
    bool divide = false;  // the amounts are divided by `divisor` (1 when it is 0)
    double divisor = 0;
};

// The records of an import file, built as the import writes them (minimum stock and pieces per
// pack raised to 1, VAT code outside 1 .. 24 as 1, category outside 0 .. 199 as "0"), with
// what the file gave for the two raised fields.
struct ImportedArticles
{
    struct Given
    {
        double scortaminima = 0;
        double pezziconfezione = 0;
    };
    bool wrongEncoding = false;
    std::vector<amb::records::RecArticolo> records;
    std::vector<Given> given; // one per record
};

// Cuts `bytes` by the map and builds the records; `reading` gets each record's code as the
// file gives it (before the prefix), for the status line.
ImportedArticles readArticleImport(const std::string& bytes, const ArticleImportOptions& options,
                                   const ArticleImport& map,
                                   const amb::printing::Settings& settings,
                                   const std::function<void(const std::string&)>& reading = {});

enum class ImportRun {
    Import = 1,
    Check = 2,
};

// The article import window's background, under the shared controls.
struct ArticleImportBackground
{
    explicit ArticleImportBackground(forms::Form& form)
        : xsfondo(form, "xsfondo", {0, 0, 12740, 8550})
    {
    }
    forms::Image xsfondo;
};
class Ambarti : public forms::Form, public ArticleImportBackground, public amb::masters::ImportBases
{
public:
    explicit Ambarti(Program& program);

    static constexpr int buttonTop = 7320;

    // What each replacement box or list stands for, above it.
    forms::ControlArray<forms::Label> Label6{*this, "Label6", 5,
                                             forms::downFrom({6660, 1320, 5860, 255}, 630)};
    forms::ComboBox Combo2{
        *this, "Combo2", {6660, 2205, 5860, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::ComboBox Combo1{
        *this, "Combo1", {6660, 4095, 5860, 315}, nullptr, forms::ComboBox::Style::DropDownList};
    forms::CheckBox impo{*this, "impo", {240, 5130, 11000, 300}};
    forms::Label msg{*this, "msg", {120, 5580, 12520, 255}};
    forms::ControlArray<forms::OptionButton> doppi{*this, "doppi", 3,
                                                   forms::downFrom({240, 5880, 7800, 300}, 330)};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 3, [](int i) {
            return forms::Rect{11520 - i * 1080, buttonTop, 1020, 375};
        }};

    void importaarticoli(ImportRun mode);

private:
    void Form_Load();
    void caricamappaart();
    void close();

    Program& program_;
    amb::masters::ImportWindow window_;
};

// The review list of the records the last check run wrote into the work file.
class Ambarte : public forms::Form
{
public:
    explicit Ambarte(Program& program);
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 6435}};
    forms::ControlArray<forms::ImageButton> bottone{*this, "bottone", 1, [](int) {
                                                        return forms::Rect{13500, 8010, 1155, 375};
                                                    }};
    void caricaimportatiart();

private:
    Program& program_;
};

} // namespace ambart
