#pragma once
// The template window `ambgioa` ("Automatismi"): templates 1 .. 200 of `ambrelo.aut`, each an
// identifying description, a journal description and ten accounts with the side each works
// on. Picking a template or leaving by "Esci" stores the one shown; "Azzera" clears it.

#include "common/archives/reference_search.h"
#include "common/records/entry_template.h"
#include "platform/forms/bound_texts.h"
#include "platform/forms/control_array.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <array>
#include <string>

namespace ambgio {

class Program;

// `bottone` indexes.
inline constexpr int bottoneEsci = 0;
inline constexpr int bottoneAzzera = 1;

class Ambgioa : public forms::Form
{
public:
    static constexpr int rows = 10;
    explicit Ambgioa(Program& program);

    forms::Image xsfondo{*this, "xsfondo", {0, 0, 10440, 8550}};
    forms::Frame Frame1{*this,
                        "Frame1",
                        {120, 120, 10200, 1320},
                        nullptr,
                        "Estremi del movimento automatizzato (causale)"};
    forms::ControlArray<forms::Label> Label1{
        *this,
        "Label1",
        {{120, 240, 4800, 255}, {120, 600, 4800, 255}, {120, 960, 4800, 255}},
        &Frame1};
    forms::ComboBox Combo1{*this, "Combo1", {5040, 240, 5000, 315}, &Frame1};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", {{5040, 600, 5000, 315}, {5040, 960, 5000, 315}}, &Frame1};
    forms::Frame Frame2{
        *this, "Frame2", {120, 1500, 10200, 4200}, nullptr, "Dettaglio conti movimenti"};
    forms::ControlArray<forms::Label> Label3{
        *this,
        "Label3",
        {{120, 240, 1600, 255}, {1800, 240, 5000, 255}, {6900, 240, 3000, 255}},
        &Frame2};
    forms::ControlArray<forms::TextBox> cn1{*this, "cn1", rows, row(120, 400), &Frame2};
    forms::ControlArray<forms::TextBox> cn2{*this, "cn2", rows, row(580, 400), &Frame2};
    forms::ControlArray<forms::TextBox> cn3{*this, "cn3", rows, row(1040, 700), &Frame2};
    forms::ControlArray<forms::TextBox> ds{*this, "ds", rows, row(1800, 5000), &Frame2};
    // Each row's pair of sides in a container of its own.
    forms::ControlArray<forms::PictureBox> Picture1{*this, "Picture1", rows, row(6900, 3000),
                                                    &Frame2};
    forms::ControlArray<forms::OptionButton> dare{*this, "dare", rows, [](int) {
                                                      return forms::Rect{0, 0, 1400, 300};
                                                  }};
    forms::ControlArray<forms::OptionButton> avere{*this, "avere", rows, [](int) {
                                                       return forms::Rect{1500, 0, 1400, 300};
                                                   }};
    forms::TextBox ccerca{*this, "ccerca", {1800, 540, 5000, 315}, &Frame2};
    forms::Frame Frame3{*this, "Frame3", {120, 5760, 10200, 1860}, nullptr, "Elenco conti"};
    forms::ListBox List1{*this, "List1", {120, 240, 9960, 1500}, &Frame3};
    forms::ControlArray<forms::ImageButton> bottone{
        *this, "bottone", 2, [](int i) {
            return forms::Rect{9120 - i * 1320, 7720, 1200, 375};
        }};

    // Fills the chooser with templates 1 .. 200; an unreadable one is left out.
    void caricamodelli();
    // Stores the template shown as record modellocorrente; false (having said so, naming the
    // file) when it was not written.
    bool memorizzamodello();
    int modellocorrente() const { return modellocorrente_; }
    int rigacorrente() const { return rigacorrente_; }

private:
    // Back to the journal list, the entry window's template choice filled again and cleared.
    void allaLista();
    static std::function<forms::Rect(int)> row(int left, int width)
    {
        return [left, width](int i) { return forms::Rect{left, 540 + i * 350, width, 315}; };
    }
    void Form_Activate();
    void Combo1_Click();
    void mostramodello(long n);
    void bottone_Click(int index);
    void cn3_KeyPress(int& index, int& key);
    void ccerca_KeyPress(int& key);
    void List1_Click();
    // The row's account described, or NotFound / Failed (said naming the chart).
    amb::archives::Search trovaconto(int r);
    std::string rowCode(int r) const;
    // The chooser entry of template n with identifying description `text`.
    static std::string voce(long n, const std::string& text);

    Program& program_;
    // The template's two descriptions, each box taking at most what its field holds.
    const forms::BoundTexts<amb::records::RecModello> texts_{
        forms::bind<&amb::records::RecModello::identificativo>(Text1[0]),
        forms::bind<&amb::records::RecModello::descrizione>(Text1[1])};
    int modellocorrente_ = 0;
    int rigacorrente_ = 0;
    bool incerca_ = false;
    bool mostrando_ = false; // while the activation or a failed store moves the chooser
};

} // namespace ambgio
