/*
 * Fills a grid with the rows of one VAT register, sales or purchases, and hands those rows on for
 * printing. Activation settles the register type, reloads the descriptions, resets the dates and
 * the register choice, and computes; clicking the address box or a protocol option computes again.
 * A run leaves its result in registro_ and its rows in the grid. Printing takes the rows back from
 * the grid but the period totals from registro_, so both have to come from the same run.
 */
#include "tax/ambiva/ambivax.h"

#include "common/archives/code_tables.h"
#include "common/archives/vat_register_settings.h"
#include "platform/forms/application.h"
#include "platform/forms/file_error.h"
#include "platform/vb/numbers.h"
#include "platform/vb/strings.h"
#include "platform/vb/working_date.h"
#include "tax/ambiva/ambiva.h"
#include "common/vat/heading_lines.h"
#include "tax/ambiva/page_numbering.h"
#include "tax/ambiva/program.h"
#include "tax/ambiva/vat_register_print.h"

#include <array>

namespace ambiva {

using amb::report::GridColumn;

namespace {

// The grid's eleven columns; the ninth takes what the others leave, the last two lie beyond the
// visible width.
const std::array<GridColumn, 11> colonne{{{"Registr", 800, forms::Alignment::Right},
                                          {"Data", 1050},
                                          {"Fattura", 1200},
                                          {"Data", 1050},
                                          {"?", 3900},
                                          {"Totale", 1100, forms::Alignment::Right},
                                          {"Descrizione", 2950},
                                          {"Importo", 1100, forms::Alignment::Right},
                                          {"Imposta", 0, forms::Alignment::Right},
                                          {"", -1},
                                          {"", -1}}};

} // namespace

Ambivax::Ambivax(Program& program)
    : ReportWindow(program.reportContext(), "ambivax", "Registro iva"), program_(program)
{
    static const char* const etichette[3] = {"Alla data", "Riporto calcolato dal", "/"};
    for (int i = 0; i < 3; ++i) {
        Label3[i].setCaption(etichette[i]);
        Label3[i].setTransparent(true);
    }
    Label2.setTransparent(true);
    proto[0].setCaption("Esponi protocollo interno");
    proto[1].setCaption("Esponi protocollo personalizzato");
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    showOnClose(program.ambiva());
    indi.Click = [this] { elabora(); };
    proto.Click = [this](int) { elabora(); };
    numera.Click = [this] { numera_Click(); };
    text1.KeyPress = [this](int i, int& key) {
        if (key != 13)
            return;
        // Enter in the first two date boxes moves on to the next one, and zeroing the key cancels
        // the keystroke. Only Enter in the third box reaches periodKeyPress, with index 1.
        if (i < 2) {
            key = 0;
            text1[i + 1].setFocus();
            return;
        }
        amb::report::periodKeyPress(text1, 1, key);
    };
}

void Ambivax::Form_Load()
{
    loadFrame(colonne);
    indi.setValue(0);
    // Choosing the first option raises no computation while the window loads.
    proto.Click = nullptr;
    proto[0].setValue(true);
    // Put back once the option is set, so that later clicks compute. It repeats the handler given
    // in the constructor, and the two have to stay alike.
    proto.Click = [this](int) { elabora(); };
}

// Needs tipo_ already set, because the descriptions are picked by it. An unreadable table file is
// reported, and the method still goes on with the tables as they stand.
void Ambivax::leggetabreg()
{
    amb::archives::CodeTables& t = program_.tabelle();
    const std::string tab = program_.companyFile("ambrelo.tab");
    if (t.leggitabelle(tab) == amb::archives::CodeTables::ReadStatus::Unreadable)
        forms::showFileError(app(), tab);
    descrizioni_ = descrizioniRegistro(t, tipo_);
    // The heading lines of the printouts: those of `ambrelo.itv`, where it has them.
    leggiIntestazioneIva(app(), settings(), program_.companyFile("ambrelo.itv"));
    guardia = 0;
    Combo1.clear();
    // The position in the list is the register number: entry 0 means all, entry 3 register 3.
    // elabora passes the index on unchanged, so an entry put in between would select the wrong
    // register.
    Combo1.addItem("Tutti i registri");
    for (int k = 1; k <= 10; ++k)
        Combo1.addItem("Solo registro iva " + std::to_string(k));
    settings().config[7] = amb::report::reportPdfFolder(program_.install(), program_.company,
                                                        &settings().config[8],
                                                        &settings().config[9]);
}

void Ambivax::Form_Activate()
{
    // Whatever is not Acquisti becomes Vendite, so the two-way tests on tipo_ here and in
    // printSpec cover every case.
    tipo_ = program_.tiporegistro == TipoRegistro::Acquisti ? TipoRegistro::Acquisti
                                                             : TipoRegistro::Vendite;
    leggetabreg();
    const std::string anno = std::to_string(vb::today(program_.install()).year());
    text1[0].setText("01/01/" + anno);
    text1[1].setText("31/12/" + anno);
    text1[2].setText("01/01/" + anno);
    const bool vendite = tipo_ == TipoRegistro::Vendite;
    setCaption(vendite ? "Stampa registro iva vendite" : "Stampa registro iva acquisti");
    elenco.setTextMatrix(0, 4, vendite ? "Cliente" : "Fornitore");
    // leggetabreg has emptied and refilled the list, so an entry is chosen again before elabora
    // reads the index.
    Combo1.setListIndex(0);
    elabora();
}

void Ambivax::numera_Click()
{
    // Text[0] is the first page and Text[1] its year. A nonzero page already typed is kept, and
    // its year with it.
    proponiNumerazione(numera, Text[0], Text[1], program_.install());
}

void Ambivax::elabora()
{
    SceltaRegistro scelta;
    scelta.tipo = tipo_;
    // With nothing selected the index is -1, which becomes 0, all registers.
    scelta.registro = std::max(0, Combo1.listIndex());
    scelta.datainizio = amb::report::periodKey(text1[0]);
    scelta.datafine = amb::report::periodKey(text1[1]);
    scelta.datariporto = amb::report::periodKey(text1[2]);
    scelta.indirizzi = indi.value() == 1;
    scelta.protocolloInterno = !proto[1].value();
    constexpr int capienza = 30000;
    beginFill(capienza);
    if (!elaboraregistro(settings(), program_.files(), scelta, descrizioni_, registro_)) {
        // Closes the fill begun above on the failing path too. The shared error is cleared after
        // it is shown, so that it does not linger into a later run.
        endFill();
        forms::showFileError(app(), program_.err());
        program_.err().clear();
        return;
    }
    const size_t n = registro_.righe.size();
    for (size_t i = 0; i < n; ++i) {
        // A full grid keeps its last row for the closing "A riportare", whose totals count
        // every document.
        const int r = nextRow(i + 1 == n ? 0 : 1);
        // No row was left for this one. The loop goes on instead of stopping, because the last row
        // of the register may still take the place kept for it.
        if (r < 0)
            continue;
        const RigaRegistro& riga = registro_.righe[i];
        for (int c = 0; c <= colonnaChiave; ++c)
            if (!riga[static_cast<size_t>(c)].empty())
                elenco.setTextMatrix(r, c, riga[static_cast<size_t>(c)]);
    }
    endFill();
}

void Ambivax::stampa(int modo)
{
    std::vector<RigaRegistro> righe;
    // The local vector hides the method of the same name, hence this->. The floor of 0 matters for
    // a grid without rows, where -1 would turn into a huge size.
    righe.reserve(static_cast<size_t>(std::max(0, this->righe() - 1)));
    // Row 0 holds the headings and is left out.
    for (int r = 1; r <= this->righe() - 1; ++r) {
        RigaRegistro riga;
        for (int c = 0; c <= colonnaChiave; ++c)
            riga[static_cast<size_t>(c)] = elenco.textMatrix(r, c);
        righe.push_back(std::move(riga));
    }
    NumerazioneRegistro pagine{numera.value() == 1, Text[0].text(), Text[1].text()};
    stamparegistroiva(app(), program_.install(), settings(), program_.runProgram, modo, tipo_, righe,
                      registro_.totperiodo, descrizioni_, pagine);
    // The first page may differ after printing; the box then takes the new value, but only while
    // numbering is on.
    if (pagine.numera && Text[0].text() != pagine.primaPagina)
        Text[0].setText(pagine.primaPagina);
}

Ambivax::PrintSpec Ambivax::printSpec() const
{
    return {{}, tipo_ == TipoRegistro::Acquisti ? "Registro iva acquisti" : "Registro iva vendite",
            "Stampa registro iva", "registroiva.pdf"};
}

} // namespace ambiva
