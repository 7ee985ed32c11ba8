#pragma once
// The background choice `ambrelo.bgr` of the program folder: line 1 the choice (0 colour,
// 1 the user's own picture, 2 to 16 `sfondo1.bmp` to `sfondo15.bmp`, 17 the strip), line 2
// the user's picture, line 3 the colour of choice 0 as a number between blanks.

#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/types.h"
#include "platform/vb/installation.h"

namespace ambrelo {

struct BackgroundChoice
{
    std::string choice = "0"; // line 1 as read
    std::string path;         // line 2
    forms::Color color = 0;
    bool colorRead = false;    // line 3 was a number
    bool hasColorLine = false; // there was a line 3
    bool read = false;         // lines 1 and 2 were read
    // A file that is there and cannot be read (a link, too large): its failure as said to the
    // person (forms::fileErrorText); the choice is then as without the file.
    std::string unreadable;
};

// Reads the file. Without the file or its first two lines, choice "0", no path and no colour.
BackgroundChoice readBackground(const vb::Installation& install);
// Writes the three lines; the colour with a blank before and after the digits.
[[nodiscard]] bool writeBackground(const vb::Installation& install, const std::string& choice,
                                   const std::string& path, forms::Color color);
// The picture file of a choice from 1 to 16 (the user's own for 1).
std::string backgroundPicture(const vb::Installation& install, int choice, const std::string& own);

// The size in twips of a BMP or JPEG picture at 15 twips a pixel, from the bytes of its file;
// none when they are neither.
std::optional<forms::Size> pictureSize(std::string_view bytes);

} // namespace ambrelo
