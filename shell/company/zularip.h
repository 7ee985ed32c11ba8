#pragma once
// The restore window "Ripristino copie di backup": puts a backup (diskette image, a folder,
// the internal or automatic copies, an on-line duplicate) back into the company in use, after
// copying the company's current files aside.

#include <functional>
#include <string>

#include "platform/forms/forms.h"
#include "shell/tables/main_window.h"

namespace amb::company {

class Zularip : public forms::Form
{
public:
    explicit Zularip(amb::tables::MainWindow& main);

    forms::Frame Frame2{*this,
                        "Frame2",
                        {240, 420, 14430, 3600},
                        nullptr,
                        "Selezione supporto dal quale ripristinare gli archivi"};
    forms::ControlArray<forms::OptionButton> copia{*this, "copia", 16, layout(), &Frame2};
    forms::Label Label1{*this,
                        "Label1",
                        {120, 2760, 6000, 255},
                        &Frame2,
                        "Ripristina duplicato azienda: ripristina dall'azienda:"};
    // The folder picker lies where the list of the copy's files is, which it hides while
    // open, so the medium chosen stays in sight.
    forms::Frame pan{*this, "pan", {240, 4200, 14430, 3300}, nullptr, "Selezione"};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 6000, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 780, 6000, 2400}, &pan};
    forms::Label Label3{*this, "Label3", {6600, 780, 3000, 255}, &pan, "Cartella selezionata"};
    forms::Label Label4{*this, "Label4", {6600, 1080, 7500, 255}, &pan};
    forms::ListBox List1{*this, "List1", {240, 4200, 14430, 3300}};
    forms::Label Label5{*this, "Label5", {240, 7600, 1500, 255}, nullptr, "Ripristina da"};
    forms::Label perif{*this, "perif", {1800, 7600, 9000, 255}, nullptr, "a:"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this,
        "bottone",
        {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {13560, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    // The diskette drive: the folder that stands for drive A:.
    std::string floppyFolder() const;
    // The question the run button asks for the copy chosen (restoreQuestion).
    std::string question() const;

    void ripristinaautomatiche();
    void ripristinainterna();
    void ripristinaduplicato(int numero);
    void ripristinacartella();
    void ripristinafloppy();
    void mostrapercorso();

private:
    static std::function<forms::Rect(int)> layout();
    void Form_Load();
    void copia_Click(int index);
    void bottone_Click(int index);
    struct FolderRestore
    {
        std::string source;
        // A folder of the suite's own copies (the internal and automatic copies, a duplicate):
        // a link in its place is refused. A folder the person picked is used as given.
        bool ownFolder = true;
        bool create = false;
        bool hiddenAndFolders = false;
        std::string firstLine = "Verifica files da ripristinare";
        std::string nothing = "Nessun file da ripristinare";
        std::string done = "Ripristino terminato";
        forms::MsgIcon doneIcon = forms::MsgIcon::Information;
        bool clearReadOnly = false;
        // The company the source folder is (a duplicate), -1 for none: its files are listed and
        // taken under its copies' gate, so that a save at another desk is restored whole or not
        // at all, and written into the company in use once that gate went.
        int company = -1;
    };
    void restoreFolder(const FolderRestore& r);
    // The copy of the company in use made before a restore: false when none could be made,
    // which is said, with why when that is known. What it left out is named at the restore's end
    // (asideNote).
    bool copyCurrentAside();
    std::string asideNote() const;
    // Moves the files of the documents the restore undid (`brought`: the names it copied) into
    // the copy made aside (undone_documents.h) and gives the end message's lines that say what
    // was undone and where its files went.
    std::string moveUndoneFiles(const std::vector<std::string>& brought);
    // Puts on the disk every file and name the restore changed, before it says it is done:
    // "" when they are, else the message's text naming the file that could not be flushed.
    std::string notOnDisk();
    void log(const std::string& line);

    amb::tables::MainWindow& main_;
    std::string asideFolder_;
    std::vector<std::string> asideLeftOut_;
};

} // namespace amb::company
