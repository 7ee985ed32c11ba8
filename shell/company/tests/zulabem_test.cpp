/*
 * Drives the conversion window through its own controls: the files of the folder set in Dir1 are
 * copied over those of the company in use, once that company has been copied aside under the
 * program folder. A test lays out the files on both sides, queues the answer to the confirmation,
 * calls convert and then compares messages and bytes on the disk. The answer must be queued before
 * the click, because the checks follow the click directly.
 */
#include "shell/company/tests/company_fixture.h"

#include <fstream>
#include <unistd.h>

#include "platform/vb/files.h"
#include "shell/company/zulabem.h"

namespace amb::company::test {

class ZulabemTest : public CompanyTest
{
protected:
    // Opens the window on `folder` and presses "Converti".
    void convert(const std::string& folder)
    {
        company.show("zulabem");
        company.zulabem().Dir1.setPath(folder);
        company.zulabem().bottone[1].click();
    }
    // The folders the company in use was copied into before a conversion.
    std::vector<std::string> asideFolders() const
    {
        // The listing gives bare names, so the program folder is put before each to make a path
        // that can be read. The pattern takes any ending after "ambaz0.000-", so the tests do not
        // depend on how a copy is numbered or dated.
        vb::Err err;
        std::vector<std::string> out;
        for (const std::string& name :
             vb::listFolder(err, install().programFolder(), "ambaz0.000-*", vb::ListKind::Folders))
            out.push_back(install().programFolder() + "/" + name);
        return out;
    }
    std::string source() const { return root() + "/vecchio/archivi"; }
    // Expected when the folder has no ambrelo.tot, even if it holds other archives.
    const std::string notCompatible =
        "La cartella selezionata non contiene archivi compatibili con Ambrelo per Windows";
};

// Covers the three cases of a file: ambrelo.cli is on both sides and is replaced, ambrelo.tot is
// only in the source and is added, ambrelo.for is only in the company and stays.
TEST_F(ZulabemTest, ConversionCopiesTheFolderFilesOverTheCompanyAfterCopyingItAside)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti di prima");
    writeBytes(companyFile("ambrelo.for"), "solo qui");
    // Null bytes show that the copy is binary: one that took the content for text ending at the
    // first null would come out empty.
    writeBytes(source() + "/ambrelo.tot", std::string(600, '\0'));
    writeBytes(source() + "/ambrelo.cli", "clienti convertiti");
    // Neither a name starting with a dot nor anything in a subfolder is taken. The checks look for
    // ambrelo.art at the top of the company as well, so a copy that flattened subfolders would
    // fail too.
    writeBytes(source() + "/.nascosto", "h");
    writeBytes(source() + "/sotto/ambrelo.art", "a");
    host.answerNext(forms::MsgResult::Yes, "Sei proprio sicuro?");
    convert(source());

    EXPECT_EQ(host.lastMessage().text, "Conversione eseguita");
    EXPECT_EQ(host.lastMessage().title, "Conversione archivi");
    EXPECT_FALSE(company.zulabem().loaded());
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "clienti convertiti");
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), std::string(600, '\0'));
    EXPECT_EQ(readBytes(companyFile("ambrelo.for")), "solo qui");
    EXPECT_FALSE(exists(companyFile(".nascosto")));
    EXPECT_FALSE(exists(companyFile("sotto")));
    EXPECT_FALSE(exists(companyFile("ambrelo.art")));
    // The old bytes of ambrelo.cli in the copy prove that it was made before the overwriting;
    // ambrelo.for shows that it holds the files the conversion does not replace too.
    const std::vector<std::string> aside = asideFolders();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0] + "/ambrelo.cli"), "clienti di prima");
    EXPECT_EQ(readBytes(aside[0] + "/ambrelo.for"), "solo qui");
}

TEST_F(ZulabemTest, FolderCheckAndNoChangeNothing)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    writeBytes(source() + "/ambrelo.cli", "altri clienti"); // no counters file
    // No answer is queued here: the folder is refused before any question is asked.
    convert(source());
    EXPECT_EQ(host.lastMessage().text, notCompatible);
    EXPECT_EQ(host.lastMessage().title, "Attenzione");
    EXPECT_TRUE(company.zulabem().loaded()); // another folder can be chosen

    // An empty file is enough to pass, so the check looks at its presence and not at its content.
    writeBytes(source() + "/ambrelo.tot", "");
    host.answerNext(forms::MsgResult::No, "Sei proprio sicuro?");
    // The window stayed loaded with the same folder selected, so a second click is all it takes.
    // Unlike the failed check, answering No closes it.
    company.zulabem().bottone[1].click();
    EXPECT_FALSE(company.zulabem().loaded());
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "clienti");
    EXPECT_TRUE(asideFolders().empty());
}

// A source with nothing besides ambrelo.tot is accepted, and ambrelo.cli, which it lacks, is left
// as it was in the company.
TEST_F(ZulabemTest, DriveRootHoldingOnlyTheCountersFile)
{
    const std::string drive = install().resolve("a:\\");
    writeBytes(drive + "/ambrelo.tot", "x");
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    host.answerNext(forms::MsgResult::Yes);
    convert(drive);
    EXPECT_EQ(host.lastMessage().text, "Conversione eseguita");
    EXPECT_EQ(readBytes(companyFile("ambrelo.tot")), "x");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "clienti");
}

// The copy aside is all or nothing: a single file that fails stops the conversion before any file
// of the company is touched.
TEST_F(ZulabemTest, NoConversionWhenTheCompanyCannotBeCopiedAside)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    // A file of the company that cannot be copied, whoever runs the test: its name is as long
    // as a name may be, so that the work file its copy is written through cannot be named.
    std::ofstream(companyFile(std::string(250, 'x'))) << "archivio";
    writeBytes(source() + "/ambrelo.tot", "");
    writeBytes(source() + "/ambrelo.cli", "altri clienti");
    host.answerNext(forms::MsgResult::Yes);
    convert(source());
    EXPECT_EQ(host.lastMessage().text, "Non è stato possibile salvare una copia dell'azienda in "
                                       "uso: la conversione non è stata eseguita.");
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "clienti");
    EXPECT_TRUE(asideFolders().empty()); // no incomplete copy is left behind
}

TEST_F(ZulabemTest, FilesThatCouldNotBeCopiedAreReportedWithTheCopyAside)
{
    writeBytes(companyFile("ambrelo.cli"), "clienti");
    writeBytes(source() + "/ambrelo.tot", "");
    writeBytes(source() + "/ambrelo.cli", "altri clienti");
    // A folder of the company in the way of one file: that one cannot be copied.
    writeBytes(source() + "/ambrelo.for", "fornitori");
    vb::Err err;
    ASSERT_TRUE(vb::makeFolders(err, companyFile("ambrelo.for")));
    host.answerNext(forms::MsgResult::Yes);
    convert(source());
    // The message expected below contains the path of the copy, so there must be exactly one
    // before its first element is used.
    const std::vector<std::string> aside = asideFolders();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(host.lastMessage().text,
              "Conversione non completata: 1 file non sono stati copiati. Gli archivi "
              "dell'azienda prima della conversione sono nella cartella " +
                  aside[0]);
    // A failed file does not roll back those already copied, which is why the message says where
    // the earlier archives are.
    EXPECT_EQ(readBytes(companyFile("ambrelo.cli")), "altri clienti");
    EXPECT_EQ(readBytes(aside[0] + "/ambrelo.cli"), "clienti");
}

} // namespace amb::company::test
