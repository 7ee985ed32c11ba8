/*
 * Loads and saves the stored background choice, maps a choice to its picture file and measures a
 * picture from its bytes. Reading and writing must agree on the order of the three lines, so a
 * change to one belongs in the other too.
 */
#include "shell/ambrelo/background.h"

#include "platform/forms/file_error.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/files.h"
#include "platform/vb/numbers.h"
#include "platform/vb/optional_file.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

#include <vector>

namespace ambrelo {

BackgroundChoice readBackground(const vb::Installation& install)
{
    BackgroundChoice b;
    vb::Err err;
    const std::string path = install.programFile("ambrelo.bgr");
    const std::vector<std::string> lines = vb::readTextFile(err, path, vb::settingsFileLimit);
    if (err && !vb::isMissing(err))
        b.unreadable = forms::fileErrorText(err, path);
    // One line alone is treated like no file, so a partly read choice is not handed on; a missing
    // file leaves `unreadable` empty.
    if (err || lines.size() < 2)
        return b;
    b.read = true;
    b.choice = lines[0];
    b.path = vb::trim(lines[1]);
    if (lines.size() >= 3) {
        b.hasColorLine = true;
        const std::string t = vb::trim(lines[2]);
        // Text that is no number would also come out as 0, which is a colour; the first character
        // tells the two apart. "255" and "-5" pass, while a blank line or a word leaves
        // `colorRead` false.
        if (!t.empty() && (t[0] == '-' || (t[0] >= '0' && t[0] <= '9'))) {
            b.color = static_cast<forms::Color>(static_cast<long long>(vb::val(t)));
            b.colorRead = true;
        }
    }
    return b;
}

bool writeBackground(const vb::Installation& install, const std::string& choice,
                     const std::string& path, forms::Color color)
{
    vb::Err err;
    return vb::toldByCaller(
        err, vb::writeTextFile(err, install.programFile("ambrelo.bgr"),
                               {choice, vb::trim(path), " " + std::to_string(color) + " "}));
}

std::string backgroundPicture(const vb::Installation& install, int choice, const std::string& own)
{
    if (choice == 1)
        return install.resolve(own);
    // Choice 2 gives sfondo1.bmp and choice 16 gives sfondo15.bmp. The range is not checked here,
    // so the caller keeps 0 and 17, which have no picture file, away.
    return install.programFile("sfondo" + std::to_string(choice - 1) + ".bmp");
}

std::optional<forms::Size> pictureSize(std::string_view bytes)
{
    const forms::PictureFormat format = forms::pictureFormat(bytes);
    if (format != forms::PictureFormat::Bmp && format != forms::PictureFormat::Jpeg)
        return std::nullopt;
    const std::optional<forms::PixelSize> size = forms::pictureSize(bytes);
    if (!size)
        return std::nullopt;
    return forms::Size{size->width * forms::twipsPerPicturePixel,
                       size->height * forms::twipsPerPicturePixel};
}

} // namespace ambrelo
