#include "common/docedit/invoice_register.h"

#include "platform/testing/fixture.h"
#include "platform/testing/headless_host.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using amb::docedit::RegisterFrame;
using amb::records::RecGenerale;

class Register : public forms::Form
{
public:
    explicit Register(forms::Application& app) : forms::Form(app, "ambfte", {0, 0, 14910, 8520}) {}
    forms::FlexGrid elenco{*this, "elenco", {240, 420, 14475, 5715}};
    forms::PictureBox Picture1{*this, "Picture1", {240, 7080, 5400, 720}};
    forms::PictureBox Picture2{*this, "Picture2", {5880, 7110, 4560, 450}};
    forms::ControlArray<forms::OptionButton> selvis{
        *this, "selvis", 3, forms::downFrom({0, 0, 5400, 240}, 240), &Picture1};
    forms::ControlArray<forms::OptionButton> visua{
        *this, "visua", 2, forms::downFrom({0, 0, 4560, 225}, 225), &Picture2};
};

class RegisterFrameTest : public ambtest::InstallationTest
{
protected:
    void SetUp() override
    {
        app.start();
        form.show();
        form.elenco.setCols(3);
    }
    // A fill of `rows` data rows, each row's column 0 its number.
    void fill(int rows)
    {
        frame.inizio();
        int riga = 1;
        for (int i = 1; i <= rows; ++i, ++riga)
            form.elenco.setTextMatrix(riga, 0, std::to_string(i));
        frame.fine(riga);
    }
    ambtest::HeadlessHost host;
    forms::Application app{host};
    Register form{app};
    amb::printing::Settings settings{install(), 0};
    RegisterFrame frame{form,        settings,    &RecGenerale::vistaricevute,
                        form.elenco, form.selvis, form.visua};
};

TEST_F(RegisterFrameTest, TheStoredViewChoosesTheFirstRegistrationListed)
{
    struct Case
    {
        int16_t code;
        long count, first;
    };
    const Case cases[] = {{0, 600, 1},     {1, 600, 1},      {1, 1500, 501},
                          {2, 6000, 1001}, {12, 6000, 1001}, {10, 6000, 1}};
    for (const Case& c : cases) {
        settings.generale.vistaricevute = c.code;
        frame.impostavista();
        EXPECT_EQ(frame.primo(c.count), c.first) << c.code << " " << c.count;
        EXPECT_EQ(form.visua[1].value(), c.code >= 10) << c.code;
    }
}

TEST_F(RegisterFrameTest, AChosenViewIsStoredInTheRegistersOwnCode)
{
    settings.generale.vistafatture = 0;
    settings.generale.vistaricevute = 0;
    frame.impostavista();
    form.selvis[1].setValue(true);
    EXPECT_FALSE(form.selvis[0].value());
    EXPECT_TRUE(frame.vistaScelta());
    EXPECT_EQ(settings.generale.vistaricevute, 1);
    EXPECT_EQ(settings.generale.vistafatture, 0);
    // Setting the options from the stored code stores nothing meanwhile.
    int stored = 0;
    form.visua.Click = [&](int) { stored += frame.vistaScelta() ? 1 : 0; };
    settings.generale.vistaricevute = 12;
    frame.impostavista();
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(settings.generale.vistaricevute, 12);
}

TEST_F(RegisterFrameTest, TheLastViewScrollsToTheEndOnlyPast22Rows)
{
    settings.generale.vistaricevute = 10;
    frame.impostavista();
    for (int rows : {21, 22, 23, 40}) {
        fill(rows);
        EXPECT_EQ(frame.rigalista(), rows + 1);
        EXPECT_EQ(form.elenco.rows(), rows + 1 < 26 ? 26 : rows + 1) << rows;
        EXPECT_EQ(form.elenco.topRow(), rows + 1 > 23 ? form.elenco.rows() - 22 : 1) << rows;
        EXPECT_TRUE(form.elenco.visible());
    }
}

TEST_F(RegisterFrameTest, ASortOfAShortListKeepsTheBlankRowsBelow)
{
    fill(3);
    form.elenco.setTextMatrix(1, 1, "C");
    form.elenco.setTextMatrix(2, 1, "A");
    form.elenco.setTextMatrix(3, 1, "B");
    frame.ordina(1);
    EXPECT_EQ(form.elenco.rows(), 26);
    EXPECT_EQ(form.elenco.textMatrix(1, 0), "2");
    EXPECT_EQ(form.elenco.textMatrix(2, 0), "3");
    EXPECT_EQ(form.elenco.textMatrix(3, 0), "1");
    EXPECT_EQ(form.elenco.textMatrix(4, 1), "");
    frame.ordina(-1);
    EXPECT_EQ(form.elenco.textMatrix(1, 0), "2");
}

TEST_F(RegisterFrameTest, TheListComesBackOnActivationOnlyAfterASaveWhenSwitchedOn)
{
    struct Case
    {
        const char* autoliste;
        int flag;
        bool reloads;
    };
    for (const Case& c : {Case{"1", 1, true}, Case{"1", 0, false}, Case{"0", 1, false}}) {
        settings.generale.autoliste = c.autoliste;
        int flag = c.flag;
        int reloads = 0;
        frame.attivazione(flag, [&] { ++reloads; });
        EXPECT_EQ(reloads, c.reloads ? 1 : 0) << c.autoliste << c.flag;
        EXPECT_EQ(flag, c.reloads ? 0 : c.flag);
    }
}

} // namespace
