#pragma once
// The backup window "Copie di backup": copies the data folder of the company in use onto a set
// of diskettes (an image in the folder that stands for drive A:), into a chosen drive or
// folder, or into the company's internal backup folder `ambaz0.bak`; and keeps the two backup
// alerts of the end of work in `ambrelo.pry`. No disc is burnt: the CD writer choice copies
// into the chosen folder like the others.

#include "common/archives/backup_image.h"
#include "platform/forms/forms.h"
#include "platform/vb/open_folder.h"
#include "shell/tables/company_hold.h"
#include "shell/tables/main_window.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace amb::company {

class Zulabak : public forms::Form
{
public:
    explicit Zulabak(amb::tables::MainWindow& main);

    // Blocks of 512 bytes on each diskette: 2801, the last one written without a test.
    static constexpr int blockSize = amb::archives::BackupImageWriter::blockSize;
    static constexpr int blocksPerDiskette = amb::archives::BackupImageWriter::blocksPerVolume;

    forms::Frame Frame1{*this, "Frame1", {240, 240, 14430, 1020}, nullptr,
                        "Selezione archivi da copiare"};
    forms::ControlArray<forms::OptionButton> selcop{
        *this, "selcop", 2, forms::downFrom({240, 300, 13950, 255}, 330), &Frame1};
    forms::Frame Frame2{*this, "Frame2", {240, 1380, 14430, 2280}, nullptr,
                        "Selezione supporto sul quale copiare gli archivi"};
    forms::ControlArray<forms::OptionButton> copia{
        *this, "copia", 6, forms::downFrom({240, 300, 13950, 255}, 320), &Frame2};
    // The folder choice takes the place of the list of files copied, below the medium choice,
    // which stays in sight.
    forms::Frame pan{*this, "pan", {240, 3840, 8400, 3420}, nullptr, "Selezione"};
    forms::DriveListBox Drive1{*this, "Drive1", {240, 360, 7920, 315}, &pan};
    forms::DirListBox Dir1{*this, "Dir1", {240, 780, 7920, 2100}, &pan};
    forms::Label Label3{*this, "Label3", {240, 2980, 2100, 255}, &pan, "Cartella selezionata"};
    forms::Label Label4{*this, "Label4", {2400, 2980, 5760, 255}, &pan, "C:\\"};
    forms::ListBox List1{*this, "List1", {240, 3840, 8400, 3420}};
    forms::Label controll{*this, "controll", {8880, 3840, 5790, 255}, nullptr,
                          "Avvisi e promemoria"};
    forms::CheckBox Check3d1{*this, "Check3d1", {8880, 4260, 255, 255}};
    forms::Label Label6{*this, "Label6", {9240, 4260, 5430, 255}, nullptr,
                        "Attiva promemoria copie di backup "};
    // "Avvisa ogni [box] giorni": the day box stands between two labels, so that the host's
    // font never lets the box cover a word.
    forms::Label Label1{*this, "Label1", {9240, 4650, 1500, 285}, nullptr, "Avvisa ogni"};
    forms::Label Label8{*this, "Label8", {11400, 4650, 900, 285}, nullptr, "giorni"};
    forms::CheckBox Check3d2{*this, "Check3d2", {8880, 5160, 255, 255}};
    forms::Label Label7{*this, "Label7", {9240, 5160, 5430, 255}, nullptr,
                        "Attiva automatismo copie di backup (copia su hard disk)"};
    forms::Label Label2{*this, "Label2", {9240, 5550, 1500, 285}, nullptr, "Avvisa ogni"};
    forms::Label Label9{*this, "Label9", {11400, 5550, 900, 285}, nullptr, "giorni"};
    forms::ControlArray<forms::TextBox> Text1{
        *this, "Text1", {{10770, 4620, 570, 285}, {10770, 5520, 570, 285}}};
    forms::Label Label5{*this, "Label5", {240, 7440, 1800, 255}, nullptr, "Destinazione copia"};
    forms::Label perif{*this, "perif", {2100, 7440, 9000, 255}, nullptr, "A:"};
    forms::ControlArray<forms::ImageButton> bottone{
        *this,
        "bottone",
        {{13560, 8010, 1155, 375}, {12360, 8010, 1155, 375}, {11160, 8010, 1155, 375}}};
    forms::Image xsfondo{*this, "xsfondo", {0, 0, 14850, 8550}};

    // The six lines of `ambrelo.pry` while the window is open.
    std::array<std::string, 6> righe{};

    void leggipromemoria();
    // Rewrites `ambrelo.pry`; a failure is said.
    bool scrivipromemoria();
    void mostrapercorso();

    // The names of the company folder that a copy takes: mode 0 (`selcop` 0) the archives and
    // the yearly takings files, mode 1 every entry (sub-folders included, which copy nothing);
    // never `ambrelo.bak`. Adds "Verifica files da copiare" to the list. None when the folder
    // cannot be listed, which is said naming it: the copy then stops.
    std::optional<std::vector<std::string>> filedacopiare(const std::string& folder);
    // Whether the selection takes the entry `name` (the rule of filedacopiare).
    bool dacopiare(const std::string& name) const;
    // Each copy returns true only when every file was copied (the window then records the
    // date of the copy) and ends with its message.
    bool copiacartella();
    bool copiainterna();
    bool copiafloppy();

    // The folder that stands for drive A:.
    std::string floppyFolder() const;

private:
    void copia_Click(int index);
    void bottone_Click(int index);
    int selectionMode() const { return selcop[1].value() ? 1 : 0; }
    std::string companyFolder() const;
    // Copies the selection of the company folder into the open folder `to`, with the progress
    // lines; ends with "Copia terminata" or the number of files not copied.
    bool copyInto(const vb::OpenFolder& to);
    // The end message of a copy: "Copia terminata" or the number of files not copied, with
    // the entries left out and the sub-folders passed over named (company_files.h). True when
    // every file was copied.
    bool copyEnded(int failed, const std::vector<std::string>& leftOut,
                   const std::vector<std::string>& passedOver);
    void progress(const std::string& name);

    // The diskette image being written.
    enum class Outcome { Written, Cancelled, Failed };
    struct Image;
    // Asks for diskette `diskette` and opens its part in `file`.
    Outcome nuovodischetto(Image& image, int diskette, vb::RandomFile& file, vb::Err& err);
    // Says how a step of the image ended (a cancel or a failed write); true when written.
    bool fineimmagine(const amb::archives::BackupImageWriter& writer, const Image& image,
                      amb::archives::BackupImageWriter::Step step);

    amb::tables::MainWindow& main_;
    // The company's hold while the window is open.
    amb::tables::CompanyHold hold_;
};

} // namespace amb::company
