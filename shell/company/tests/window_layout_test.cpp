// The company windows as laid out: controls inside their frames and the window, none over
// another, captions that fit and grids with their headings.

#include "platform/testing/close_box_check.h"
#include "platform/testing/layout_check.h"
#include "platform/vb/files.h"
#include "shell/company/tests/company_fixture.h"
#include "shell/company/zulcrea.h"

#include <gtest/gtest.h>

namespace amb::company::test {

namespace {

// The box that takes the focus away from the header in the delete mode lies outside the
// window on purpose.
const ambtest::LayoutExceptions zulcreaParked{{"Text2"}};

} // namespace

TEST_F(CompanyTest, TheCompanyWindowIsLaidOutInEveryMode)
{
    writeText(companyFile("ambrelo.int"), {"BASE SRL", "VIA ROMA 1", "MILANO"});
    installation().addCompany(5, "CINQUE");
    main.azienda = 5;
    Zulcrea& w = company.zulcrea();
    for (int mode : {1, 2, 3, 4}) {
        SCOPED_TRACE(mode);
        main.modo = mode;
        company.show("zulcrea");
        ASSERT_TRUE(w.visible());
        EXPECT_EQ(ambtest::layoutFaults(w, zulcreaParked), std::vector<std::string>{});
        w.bottone[0].click();
        ASSERT_FALSE(w.loaded());
    }
    vb::Err err;
    ASSERT_TRUE(vb::deleteFile(err, programFile("ambrelo.azi")));
    main.modo = 0;
    company.show("zulcrea");
    ASSERT_TRUE(w.visible());
    EXPECT_EQ(ambtest::layoutFaults(w, zulcreaParked), std::vector<std::string>{});
}

TEST_F(CompanyTest, EveryBoxOfTheCompanyWindowShowsItsCaption)
{
    main.modo = 1;
    company.show("zulcrea");
    Zulcrea& w = company.zulcrea();
    ASSERT_TRUE(w.visible());
    using Captions = std::vector<std::string>;
    const std::vector<std::pair<const forms::Control*, Captions>> boxes = {
        {&w.Text1[0], {"Denominazione azienda"}},
        {&w.Text1[1], {"Sede legale", "Indirizzo"}},
        {&w.Text1[2], {"Città"}},
        {&w.Text1[3], {"Sede amministrativa", "Indirizzo"}},
        {&w.Text1[4], {"Città"}},
        {&w.Text1[5], {"Telefono"}},
        {&w.Text1[6], {"Fax"}},
        {&w.Text1[7], {"Indirizzo e-mail"}},
        {&w.Text1[8], {"Codice fiscale"}},
        {&w.Text1[9], {"Partita iva"}},
        {&w.Text1[10], {"CCIAA"}},
        {&w.Text1[11], {"Tribunale"}},
        {&w.Text1[12], {"Note"}},
        {&w.Combo1, {"Anno di gestione"}},
        {&w.Combo2, {"Azienda anno precedente (se disponibile)"}},
    };
    for (const auto& [box, captions] : boxes)
        EXPECT_EQ(ambtest::captionsBefore(w, *box), captions) << box->name() << box->index();
    // The further note lines stand under the first, without captions of their own.
    for (int i = 13; i < 16; ++i) {
        EXPECT_EQ(ambtest::captionsBefore(w, w.Text1[i]), Captions{});
        EXPECT_EQ(w.Text1[i].left(), w.Text1[12].left());
    }
    EXPECT_EQ(w.Frame1.caption(), "Intestazione azienda");
    EXPECT_EQ(w.Text1[0].container(), &w.Frame1);
}

TEST_F(CompanyTest, TheOtherCompanyWindowsAreLaidOut)
{
    for (const std::string& name : CompanyForms::names()) {
        if (name == "zulcrea" || name == "duplicaazienda" || name == "eliminaazienda")
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(company.show(name));
        forms::Form* f = app.findForm(name);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->visible());
        EXPECT_EQ(ambtest::layoutFaults(*f), std::vector<std::string>{});
        f->unload();
    }
}

// The close box asks before it drops the company data typed for a change.
TEST_F(CompanyTest, NoCloseBoxDropsWhatWasTypedWithoutAsking)
{
    writeText(companyFile("ambrelo.int"), {"BASE SRL", "VIA ROMA 1", "MILANO"});
    main.modo = 2;
    company.show("zulcrea");
    ASSERT_TRUE(company.zulcrea().visible());
    EXPECT_EQ(ambtest::closeBoxFaults(company.zulcrea(), host), std::vector<std::string>{});
}

} // namespace amb::company::test
