/*
 * Prints a run of numbered pages, empty below their heading, from the texts typed in the form.
 * Loading takes the company's hold and then reads the header lines into intestazione; stampanumeri
 * later builds the page heading from them. The close button and the loss of activation both unload
 * the window, and the Unload handler gives the hold back and tells closed.
 */
#include "shell/grids/zulnum.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/pressed_look.h"
#include "platform/vb/date.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"
#include "platform/vb/working_date.h"
#include "shell/tables/window_helpers.h"

namespace amb::grids {

Zulnum::Zulnum(amb::tables::MainWindow& main)
    : forms::Form(main.app(), "zulnum", {0, 0, 11085, 5700}, "Numerazione registri"), main_(main)
{
    setBorderStyle(forms::BorderStyle::FixedSingle);
    setMaxButton(false);
    setBackColor(amb::tables::formsWindowBlue);
    xsfondo.setStretch(true);
    const char* captions[] = {"Nome del registro", "Numero pagina iniziale", "Numero pagina finale"};
    for (int i = 0; i < 3; ++i)
        Label1[i].setCaption(captions[i]);
    const char* buttons[] = {"Chiudi", "Stampa", "Imposta stampante"};
    for (int i = 0; i < 3; ++i)
        bottone[i].setCaption(buttons[i]);

    Load = [this] { Form_Load(); };
    Deactivate = [this] { unload(); };
    Unload = [this](bool&) {
        // Released before closed is told, so whoever listens there finds the company already free.
        hold_.release();
        if (closed)
            closed();
    };
    forms::pressedLook(bottone, 5190, 5210);
    bottone.Click = [this](int i) {
        if (i == 0)
            unload();
        else if (i == 1)
            stampanumeri();
        else if (i == 2)
            CMDialog1.showPrinter(); // a confirmed orientation goes to the printer
    };
    Text1.KeyPress = [this](int i, int& keyAscii) {
        amb::docedit::enterToNext(Text1, i, keyAscii, 1);
    };
}

void Zulnum::Form_Load()
{
    main_.closeAllFiles();
    // Without the hold the window unloads itself here, before the company's header is read or the
    // window is shown.
    if (!hold_.take(*this, main_.install(), main_.aziendacorrente())) {
        unload();
        return;
    }
    xsfondo.move(0, 0, width() - 60, 5730);
    centre();
    main_.caricaconfig();
    vb::Err err;
    vb::TextReader in(err);
    const std::string header = main_.install().companyFile(main_.aziendacorrente(), "ambrelo.int");
    if (in.open(header))
        for (size_t n = 1; n <= 9; ++n)
            in.readLine(intestazione[n]);
    vb::clearIfPastEnd(err); // no header, or a short one: blank lines
    // One that is there and cannot be read: the pages would be headed with blank lines.
    if (err)
        forms::showFileError(app(), err, header);
    show();
    Text1[0].setFocus();
}

std::string Zulnum::pageLabel(double n, bool withYear, int year)
{
    // For a number that is not negative, str leaves a blank in the sign's place. Trimming takes it
    // away after the slash, giving "Pagina 2024/12"; without the year the same blank serves as the
    // space in "Pagina 12".
    if (withYear)
        return "Pagina " + std::to_string(year) + "/" + vb::trim(vb::str(n));
    return "Pagina" + vb::str(n);
}

void Zulnum::stampanumeri()
{
    if (app().msgBox("Iniziare la stampa?", forms::MsgStyle::YesNo | forms::MsgIcon::Question,
                     "Numerazione registri") != forms::MsgResult::Yes)
        return;
    app().setMousePointer(forms::MousePointer::Hourglass);
    forms::Printer& printer = app().printer();
    printer.setScaleMode(forms::ScaleMode::Twips);
    printer.setFontName("arial");
    printer.setFontSize(12);
    const double right = printer.width() - 1000;
    const std::string heading = vb::trim(Text1[0].text()) + "  -  " + vb::trim(intestazione[1]) +
                                " - C.Fisc." + vb::trim(intestazione[9]);
    // Read once before the loop, so one run carries the same year on each page even if the date
    // changes while it prints.
    const int year = vb::today(main_.install()).year();
    const double first = vb::val(Text1[1].text());
    const double last = vb::val(Text1[2].text());
    // Both ends are printed: 3 and 5 give pages 3, 4 and 5. A first number above the last gives no
    // numbered page, and the document is still ended below.
    for (double n = first; n <= last; n += 1) {
        printer.setCurrentX(200);
        printer.setCurrentY(0);
        printer.print(heading);
        const std::string label = pageLabel(n, anno.value() == forms::CheckBox::Checked, year);
        // The start is moved left by the label's own width, so labels of different lengths end at
        // the same place, 1050 twips short of the page width.
        printer.setCurrentX(right - 50 - printer.textWidth(label));
        printer.setCurrentY(0);
        printer.print(label);
        printer.newPage();
    }
    printer.endDoc();
    app().setMousePointer(forms::MousePointer::Default);
}

} // namespace amb::grids
