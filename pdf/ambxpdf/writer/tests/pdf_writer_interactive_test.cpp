// Interactive parts: outline, named destinations, links, notes, form fields and scripts.

#include "pdf/ambxpdf/writer/pdf_writer.h"

#include "pdf_tools.h"
#include "platform/testing/outside_tools.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pdftest;
using pdf::PdfWriter;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// An open document for one test. The members are built in the order they stand, so the folder
// exists before the path is made and the path before BeginDoc uses it; they go in the reverse
// order, the writer before its folder. Since the constructor has already called BeginDoc, whatever
// a test sets on the writer comes after it.
struct Doc
{
    TempDir dir;
    std::string path = dir.file("i.pdf");
    PdfWriter w;
    Doc() { w.BeginDoc(path); }
    // Closes the document before reading it, because the file is complete only after EndDoc. The
    // bytes come back whether or not qpdf is there to check them.
    std::string finish()
    {
        w.EndDoc();
        std::string bytes = readFile(path);
        if (ambtest::useTool("qpdf")) {
            ToolResult r = run("qpdf --check " + quote(path));
            EXPECT_EQ(r.exitCode, 0) << r.output;
            EXPECT_THAT(r.output, Not(HasSubstr("WARNING"))) << r.output;
        }
        return bytes;
    }
};

} // namespace

// The numbers of the entries and of the objects run together here: entry "@n" is object n + 8, so
// "@3" is object 11 and "@7" object 15. With that the links between parents, children and
// neighbours below can be read off.
TEST(PdfWriterOutline, LevelsLinksAndCounts)
{
    Doc doc;
    PdfWriter& w = doc.w;
    // The first entry is "@2" because number 1 belongs to the untitled root that holds the others,
    // object 9.
    EXPECT_EQ(w.AddBookmark("Before the first page", 1), "@2"); // page 1
    w.BeginPage();
    EXPECT_EQ(w.AddBookmark("Capitolo 1", 1, 4, 0, 0, 0, 0, 150, "red", 3), "@3");
    // Level -1 means one deeper than the entry before: after "Capitolo 1" at level 1 this one is
    // at level 2, as its parent's /First 12 shows.
    EXPECT_EQ(w.AddBookmark("Sezione 1.1", -1), "@4");
    w.BeginPage();
    EXPECT_EQ(w.AddBookmark("Sezione 1.2", 0), "@5"); // the level of the one before
    EXPECT_EQ(w.AddBookmark("Capitolo 2", 1), "@6");
    EXPECT_EQ(w.AddBookmark("Sezione 2.1", 5), "@7"); // at most one deeper: 2
    w.SetViewerPreferences(2);
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, HasSubstr("<< /Count 1 /First 9 0 R /Last 9 0 R >>"));
    // The root counts its direct children, objects 10, 11 and 14, and not the sections below them,
    // hence 3.
    EXPECT_THAT(bytes, HasSubstr("/Title (\\(senza titolo\\))\r/Parent 8 0 R\r/First 10 0 R\r"
                                 "/Last 14 0 R\r/Count 3\r"));
    // The chapter's neighbours are the entries of its own level, 10 and 14, not the sections
    // between. The destination is the top of the page (842 - 0), and the zoom of 150 per cent is
    // written as 1.5.
    EXPECT_THAT(bytes, HasSubstr("/Title (Capitolo 1)\r/Parent 9 0 R\r/First 12 0 R\r/Last 13 0 R\r"
                                 "/Prev 10 0 R\r/Next 14 0 R\r/Dest [4 0 R /XYZ 0 842 1.5]\r"
                                 "/C [1 0 0]\r/F 3\r>>"));
    // Without a position the destination is /FitB on the page that was open when the entry was
    // added, here the second, object 6.
    EXPECT_THAT(bytes, HasSubstr("/Title (Sezione 1.2)\r/Parent 11 0 R\r/Prev 12 0 R\r"
                                 "/Dest [6 0 R /FitB]\r>>"));
    EXPECT_THAT(bytes, HasSubstr("/Title (Sezione 2.1)\r/Parent 14 0 R\r"));
    EXPECT_THAT(bytes, HasSubstr("/Outlines 8 0 R"));
    EXPECT_THAT(bytes, HasSubstr("/PageMode /UseOutlines"));
    EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.4");
}

// Each LinkTo puts a link on the rectangle drawn last. Targets inside the document go through a
// name (_LINK_n or _REF_name) that is listed with its page, while addresses, files, scripts and
// layers become actions.
TEST(PdfWriterLinks, TargetsOfEveryKind)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.BeginPage();
    std::string mark = w.AddBookmark("Segno", 1, 2, 0, 100);
    // Leaves the fourth page open, so that relative targets can run past both ends. Page 1 is
    // object 4 and page 4 object 22.
    for (int i = 0; i < 3; ++i)
        w.BeginPage();
    w.DrawRect(10, 20, 30, 40);
    // From page 4 this asks for page 5, and "page:-10" for page -6; both are brought back to the
    // nearest page there is, the last and the first.
    w.LinkTo("page:+1", 2, 1);
    w.LinkTo("page:-10");
    w.LinkTo("page:#last");
    w.LinkTo("bookmark:" + mark);
    w.LinkTo("bookmark:2");   // without "@": nothing
    w.LinkTo("https://x.it"); // secure scheme not recognised: nothing
    w.LinkTo("http://example.com/a(b)");
    w.LinkTo("mailto:info@example.com");
    w.LinkTo("file:altro.pdf");
    w.LinkTo("script:app.alert('ciao');");
    // The script compares layer names in upper case when it runs in the viewer. So the link can
    // come before BeginLayer, and B and C need not exist in the document.
    w.LinkTo("layer:ON(a, b) OFF(c)");
    // The link holds just the name, so the reference may be defined after it.
    w.LinkTo("ref:capitolo");
    w.DefineRef("capitolo", 4, 0, 0, 0, 0, 0);
    w.BeginLayer("A");
    w.EndLayer();
    std::string bytes = doc.finish();
    // PDF measures from the bottom of the page: the top edge is 842 - 20 = 822 and the lower one
    // 842 - 20 - 40 = 782, while x runs from 10 to 10 + 30 = 40. The 2 given to LinkTo is the
    // border's width.
    EXPECT_THAT(bytes,
                HasSubstr("/Rect [10 822 40 782]\r/Border [ 0 0 2]\r /H /I\r/Dest /_LINK_1"));
    EXPECT_THAT(bytes, HasSubstr("/_LINK_1 [22 0 R  /FitB] ")); // page 5 of 4: the last
    EXPECT_THAT(bytes, HasSubstr("/_LINK_2 [4 0 R  /FitB] "));  // page 1
    EXPECT_THAT(bytes, HasSubstr("/_LINK_3 [22 0 R  /FitB] "));
    // The bookmark was placed 100 below the top of page 1, and 842 - 100 = 742.
    EXPECT_THAT(bytes, HasSubstr("/_LINK_4 [4 0 R /FitH 742] "));
    // The two targets that were turned down used up no name: the four page and bookmark links take
    // 1 to 4.
    EXPECT_THAT(bytes, Not(HasSubstr("_LINK_5")));
    EXPECT_THAT(bytes, Not(HasSubstr("x.it")));
    // Parentheses enclose a PDF string, so those in the address are escaped.
    EXPECT_THAT(bytes, HasSubstr("/A << /S /URI /URI (http://example.com/a\\(b\\)) >>"));
    EXPECT_THAT(bytes, HasSubstr("/A << /S /URI /URI (mailto:info@example.com) >>"));
    EXPECT_THAT(bytes,
                HasSubstr("/A << /Type /Action /S /GoToR /F (altro.pdf) /D [-1 /XYZ 0 0 0] >>"));
    EXPECT_THAT(bytes, HasSubstr("stream\napp.alert('ciao');\nendstream"));
    EXPECT_THAT(bytes,
                HasSubstr("if (ocgArray[i].name == 'A') { ocgArray[i].state = true; };\r"
                          "if (ocgArray[i].name == 'B') { ocgArray[i].state = true; };\r"
                          "if (ocgArray[i].name == 'C') { ocgArray[i].state = false; };\r}"));
    EXPECT_THAT(bytes, HasSubstr("/Dest /_REF_capitolo"));
    // With zeros given, the reference points at the upper left corner of the last rectangle, x 10
    // and y 842 - 20 = 822.
    EXPECT_THAT(bytes, HasSubstr("/_REF_capitolo [22 0 R /XYZ 10 822 0] "));
}

TEST(PdfWriterNotes, BoxAndIconNotes)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.SetDocProperty("", "", "Mario Rossi");
    w.BeginPage();
    w.SetFont("Arial", 9);
    w.SetColorFill("White");
    w.AddNoteBox("Nota è", 10, 10, 100, 50, 4, 1, 3, 2);
    w.SetColorFill("grad"); // a pattern: no /C
    w.AddNoteIcon("", 9, 10, 10, false);
    std::string bytes = doc.finish();
    // The note takes its look from the writer's state: /C from the fill colour, the 9 in /DA from
    // the font size, /T from the document's author. The rectangle runs from 842 - 10 = 832 to 842
    // - 60 = 782, the 3 and 2 become the dash pattern, and "è" is written as the single byte E8.
    EXPECT_THAT(bytes,
                HasSubstr("<< /Type /Annot /Subtype /FreeText\r/Rect [10 832 110 782]\r /F 0"
                          "\r/Q 1\r/C [1 1 1]\r/BS << /Type /Border /W 0/S /D /D [3 2]>>\r"
                          " /T (Mario Rossi) /Contents (Nota \xE8) /DA (9 Tf 0 0 0 rg ) >>"));
    // The icon has a place but no size, so both corners are the same point. The match leaves no
    // room for /C after /F 0, which is how the pattern colour is shown to be left out.
    EXPECT_THAT(bytes, HasSubstr("/Subtype /Text\r/Rect [10 832 10 832]\r/F 0\r /Open false  /T "
                                 "(Mario Rossi) >>"));
}

TEST(PdfWriterFields, FieldsEventsAndTheFormDictionary)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.BeginPage();
    w.SetFont("Arial", 10.5);
    // The flags 24 are 16 + 8, two separate bits, and come out as /Ff 4097, that is 4096 + 1. The
    // "10" becomes /MaxLen.
    w.AddField("nome", 0, 10, 10, 100, 20, "Mario", "10", "Il nome", 24);
    // For a list the value holds the choices split at "|", and the next argument picks one counted
    // from 1: "2" selects "b".
    w.AddField("scelta", 3, 10, 40, 100, 20, "a|b|c", "2");
    w.AddField("ok", 1, 10, 70, 10, 10, "True");
    w.AddField("vai", 5, 10, 90, 40, 20, "Vai", "this.print();");
    // These three names test how an event finds its fields: "addr.city" lies below "addr" because
    // of the dot, while "address" merely begins with the same letters.
    w.AddField("addr", 0, 10, 120, 100, 20, "");
    w.AddField("addr.city", 0, 10, 150, 100, 20, "");
    w.AddField("address", 0, 10, 180, 100, 20, "");
    w.OnFieldEvent(8, "addr", "event.value = 1;");
    w.OnFieldEvent(6, "addr", "k1();");
    w.OnFieldEvent(6, "addr", "k2();");
    // Calls of one kind add up in the order they are made, so "a();" and "b();" end in one stream
    // as "a();b();".
    w.OnDocEvent(2, "a();");
    w.OnDocEvent(2, "b();");
    w.OnDocEvent(6, "printed();");
    w.OnDocEvent(8, "var g = 1;");
    // A kind that the writer does not know is dropped and leaves nothing in the file.
    w.OnDocEvent(9, "ignored();");
    w.OnDocEvent(0, "pagina();");
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, HasSubstr(" /FT /Tx /Ff 4097  /MaxLen 10  /DA (/Arial 10.5 Tf 0 0 0 rg )"
                                 " /T (nome) /TU (Il nome) /MK << /BC [ 0 0 0 ]  /BG [ 0 0 0 ] >> "
                                 "\r /V (Mario) /DV (Mario)  /P "));
    EXPECT_THAT(bytes, HasSubstr("/FT /Ch /Ff 131072 "));
    EXPECT_THAT(bytes, HasSubstr("/Opt [ (a)(b)(c) ]  /DV (b) /V (b)"));
    // The "#EC" is how a PDF name spells the byte EC, an "ì", so the state's name is "Sì".
    EXPECT_THAT(bytes, HasSubstr("/FT /Btn /Ff 0 /V /S#EC /DV /S#EC "));
    EXPECT_THAT(bytes, HasSubstr("/MK << /CA (4) "));
    EXPECT_THAT(bytes, HasSubstr("/FT /Btn /Ff 65536"));
    EXPECT_THAT(bytes, HasSubstr("stream\nthis.print();\nendstream"));
    // The events reach addr and addr.city, not address; both keystroke entries stay.
    size_t events = 0;
    for (size_t i = 0; (i = bytes.find(" /AA <<  /C << /S /JavaScript", i)) != std::string::npos;
         ++i)
        ++events;
    EXPECT_EQ(events, 2u);
    EXPECT_THAT(bytes, HasSubstr("/AcroForm <</NeedAppearances true /Fields ["));
    EXPECT_THAT(bytes, HasSubstr("stream\na();b();\nendstream"));
    EXPECT_THAT(bytes, HasSubstr("/AA << /DP << /Type /Action /S /JavaScript /JS "));
    EXPECT_THAT(bytes, HasSubstr("/JavaScript << /Names [ (globalscript) << /S /JavaScript /JS "));
    EXPECT_THAT(bytes, HasSubstr("/AA << /O << /Type /Action /S /JavaScript /JS "));
    EXPECT_THAT(bytes, Not(HasSubstr("ignored")));
    EXPECT_EQ(bytes.substr(0, 8), "%PDF-1.4");
}

TEST(PdfWriterFields, DocumentWithoutFieldsHasNoForm)
{
    Doc doc;
    doc.w.BeginPage();
    doc.w.OnFieldEvent(0, "x", "y();"); // no field on the page: nothing written
    std::string bytes = doc.finish();
    EXPECT_THAT(bytes, Not(HasSubstr("/AcroForm")));
    EXPECT_THAT(bytes, Not(HasSubstr("y();")));
}

// A key may stand once in a PDF dictionary, so two /K entries for one field would be invalid. The
// second script hangs from the first through /Next, and both run on the same keystroke.
TEST(PdfWriterFields, RepeatedEventsOfOneKindAreChainedNotDuplicated)
{
    Doc doc;
    PdfWriter& w = doc.w;
    w.BeginPage();
    w.SetFont("Arial", 10);
    w.AddField("f", 0, 10, 10, 100, 20, "");
    w.OnFieldEvent(6, "f", "k1();");
    w.OnFieldEvent(6, "f", "k2();");
    std::string bytes = doc.finish(); // qpdf: no duplicated key
    EXPECT_THAT(bytes, ::testing::ContainsRegex(
                           " /AA <<  /K << /S /JavaScript /JS ([0-9]+) 0 R /Next << /S "
                           "/JavaScript /JS ([0-9]+) 0 R >>  >>  >> "));
}
