/*
 * Checks the line that hands a printed document to the PDF program, the name chosen for the PDF,
 * and which files picked by hand are accepted. preparapdf turns a request into a path, a line and
 * a message: an empty message means the line can be used, and a refusal comes with an empty line.
 * Its second argument tells whether a path is taken, answered here from a set of names or left
 * empty. pdfscelto works on the chosen name alone.
 */
#include "common/report/document_pdf.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace {

using amb::report::pdfscelto;
using amb::report::preparapdf;
using amb::report::RichiestaPdf;

// The base request, which tests change field by field. The blanks round the address are there to
// be trimmed.
RichiestaPdf invoice12()
{
    RichiestaPdf r;
    r.codazienda = 5;
    r.numero = "12";
    r.postael = true;
    r.email = " rossi@example.it ";
    r.cartella = "\\ambwin\\pdf";
    return r;
}

TEST(InvoicePdf, TheHandOffLineOfInvoice12OfCompany5)
{
    const amb::report::ConsegnaPdf c = preparapdf(invoice12(), {});
    EXPECT_EQ(c.messaggio, "");
    EXPECT_EQ(c.percorso, "\\ambwin\\pdf\\ftr12.pdf");
    // After the program come the mail text, the print file, the PDF and the address, separated by
    // commas. Company 5 becomes the ending .005.
    EXPECT_EQ(c.riga, "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.005\\ambrelo.lxf,"
                      "c:\\ambdoc.rto,\\ambwin\\pdf\\ftr12.pdf,rossi@example.it");
}

TEST(InvoicePdf, FieldsFollowKindNumberMailAndBackground)
{
    struct Case { bool parcella; const char* numero; bool postael; const char* email;
                  const char* cartella; const char* sfondo; const char* riga; };
    // The number loses its leading zeros, and text that is no number gives 0. With mail off the
    // address is "***", while mail on with a blank address leaves the field empty. An empty folder
    // means C:\, and a background adds a fifth field only when it is not blank.
    const Case cases[] = {
        {true, "00012", false, "x@y.it", "\\pdf", "",
         "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.005\\ambrelo.lxp,c:\\ambdoc.rto,\\pdf\\par12.pdf,***"},
        {false, "abc", true, "   ", "", "   ",
         "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.005\\ambrelo.lxf,c:\\ambdoc.rto,C:\\ftr0.pdf,"},
        {false, "7", false, "", "\\pdf", " \\sfondi\\carta.pdf ",
         "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.005\\ambrelo.lxf,c:\\ambdoc.rto,\\pdf\\ftr7.pdf,***,\\sfondi\\carta.pdf"},
        // A number too large for a whole number names file 0.
        {false, "1E+20", false, "", "\\pdf", "",
         "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.005\\ambrelo.lxf,c:\\ambdoc.rto,\\pdf\\ftr0.pdf,***"},
    };
    for (const Case& k : cases) {
        RichiestaPdf r = invoice12();
        r.parcella = k.parcella;
        r.numero = k.numero;
        r.postael = k.postael;
        r.email = k.email;
        r.cartella = k.cartella;
        r.sfondo = k.sfondo;
        const amb::report::ConsegnaPdf c = preparapdf(r, {});
        EXPECT_EQ(c.messaggio, "") << k.numero;
        EXPECT_EQ(c.riga, k.riga) << k.numero;
    }
}

TEST(InvoicePdf, AnotherDocumentsPdfIsNeverReplaced)
{
    const std::set<std::string> there = {"\\ambwin\\pdf\\ftr12.pdf", "\\ambwin\\pdf\\ftr12-2.pdf"};
    auto exists = [&](const std::string& p) { return there.count(p) > 0; };
    RichiestaPdf r = invoice12();
    // ftr12 and ftr12-2 are both taken, so the first free suffix is 3.
    EXPECT_EQ(preparapdf(r, exists).percorso, "\\ambwin\\pdf\\ftr12-3.pdf");
    // `proprio` is the PDF the document already has. That path is used again although it exists,
    // with or without a suffix.
    r.proprio = "\\ambwin\\pdf\\ftr12.pdf";
    EXPECT_EQ(preparapdf(r, exists).percorso, "\\ambwin\\pdf\\ftr12.pdf");
    r.proprio = "\\ambwin\\pdf\\ftr12-2.pdf";
    EXPECT_EQ(preparapdf(r, exists).percorso, "\\ambwin\\pdf\\ftr12-2.pdf");
}

TEST(InvoicePdf, ALongPathOrACommaInAFieldIsRefused)
{
    RichiestaPdf r = invoice12();
    r.cartella = "\\" + std::string(49, 'c'); // 50 + "\ftr12.pdf" = 60
    EXPECT_EQ(preparapdf(r, {}).messaggio, "");
    // One more character makes 61, which is over the limit; the refusal also leaves the line
    // empty.
    r.cartella += "c";
    EXPECT_NE(preparapdf(r, {}).messaggio, "");
    EXPECT_EQ(preparapdf(r, {}).riga, "");
    // The unary plus turns each lambda into a plain function pointer, giving the list a single
    // element type. The comma separates the fields of the line, so one inside a field would shift
    // those after it.
    for (auto change : {+[](RichiestaPdf& x) { x.email = "a,b@c.it"; },
                        +[](RichiestaPdf& x) { x.cartella = "\\pdf,1"; },
                        +[](RichiestaPdf& x) { x.sfondo = "a,b.pdf"; }}) {
        // A fresh request each time, so only one field holds a comma.
        RichiestaPdf y = invoice12();
        change(y);
        const amb::report::ConsegnaPdf c = preparapdf(y, {});
        EXPECT_NE(c.messaggio.find("virgola"), std::string::npos);
        EXPECT_EQ(c.riga, "");
    }
    // A comma in an address that is not sent does no harm.
    RichiestaPdf y = invoice12();
    y.postael = false;
    y.email = "a,b@c.it";
    EXPECT_EQ(preparapdf(y, {}).messaggio, "");
}

// A receipt's PDF: its mail text and "ric" names; "12/A" and "12" never share a file; no
// length limit, since the receipt keeps no path; a comma is refused all the same.
TEST(InvoicePdf, AReceiptsHandOffLine)
{
    // Built from scratch, so mail stays off and the address field is "***".
    RichiestaPdf r;
    r.ricevuta = true;
    r.codazienda = 3;
    r.numero = "45";
    r.cartella = "\\ambwin\\pdf";
    EXPECT_EQ(preparapdf(r, {}).riga,
              "\\ambwin\\ambwin\\ambxpdf \\ambwin\\ambwin\\ambaz0.003\\ambrelo.lxr,"
              "c:\\ambdoc.rto,\\ambwin\\pdf\\ric45.pdf,***");
    // "12/A" counts as 12 in the file name, so it meets the existing ric12.pdf and takes the
    // suffix 2.
    r.numero = "12/A";
    const std::set<std::string> there = {"\\ambwin\\pdf\\ric12.pdf"};
    auto exists = [&](const std::string& p) { return there.count(p) > 0; };
    EXPECT_EQ(preparapdf(r, exists).percorso, "\\ambwin\\pdf\\ric12-2.pdf");
    // A folder of 81 characters, well past the 60 that an invoice's whole path may have.
    r.cartella = "\\" + std::string(80, 'c');
    EXPECT_EQ(preparapdf(r, {}).messaggio, "");
    // The comma matters only because mail is now on.
    r.postael = true;
    r.email = "a,b@c.it";
    const amb::report::ConsegnaPdf c = preparapdf(r, {});
    EXPECT_NE(c.messaggio.find("virgola"), std::string::npos);
    EXPECT_EQ(c.riga, "");
}

TEST(InvoicePdf, AChosenFileBecomesTheDocumentsPdfWhenItsNameSaysPdf)
{
    struct Case { const char* chosen; const char* shown; };
    // The drive letter and outer blanks are dropped, a server path is kept whole, and "PDF" in
    // capitals counts while its case is preserved.
    const Case cases[] = {
        {"C:\\Archivio\\Fattura 12.PDF", "\\Archivio\\Fattura 12.PDF"},
        {"C:\\pdf\\note.txt", "\\pdf\\note.txt"}, // "pdf" in the folder counts
        {"\\\\server\\doc\\f.pdf", "\\\\server\\doc\\f.pdf"},
        {" /home/anna/documenti/f.pdf ", "/home/anna/documenti/f.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pdfscelto(c.chosen), std::optional<std::string>(c.shown)) << c.chosen;
    // An asterisk refuses the name even when "pdf" appears in it; the other two contain no "pdf"
    // at all.
    for (const char* refused : {"*.pdf", "C:\\doc\\nota.txt", "C:\\pdf\\*.txt", ""})
        EXPECT_EQ(pdfscelto(refused), std::nullopt) << refused;
}

} // namespace
