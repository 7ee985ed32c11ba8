#pragma once
// An article's picture in its area of a window: the file named by the article's `foto`,
// loaded through its header (BMP or JPEG and the other formats the platform reads), shown at
// its own size (15 twips a pixel) when it fits, else scaled down keeping its proportions, and
// centred. The article master's area is 4155 x 1695 twips at 60, 180 of its frame; the
// warehouse movement form's is 3555 twips wide.
//
//     amb::articles::visfoto(picture1, article.foto);           // the article master's area
//     auto at = amb::articles::placePicture(2000, 1000, amb::articles::articleArea);

#include "platform/forms/controls.h"

#include <optional>
#include <string>

namespace amb::articles {

struct PictureArea
{
    double width = 0;
    double height = 0;
    double left = 0; // of the area's top left corner in the image's container
    double top = 0;
};

inline constexpr PictureArea articleArea{4155, 1695, 60, 180};

// Where a picture of w x h twips goes: its shown size and its top left corner (the halves of a
// twip are kept: the window takes the whole twips), and whether it is stretched.
struct PicturePlace
{
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    bool stretch = false;
};
PicturePlace placePicture(double w, double h, const PictureArea& area = articleArea);

// The picture's size in twips, none when the file is missing or not a picture.
std::optional<std::pair<double, double>> loadPicture(const std::string& path);

// Shows the picture of `foto` (filtered of control characters, trimmed) in `image`, placed in
// `area`; an empty path or a file that cannot be loaded hides the image and clears it. No
// message in any case.
void visfoto(forms::Image& image, const std::string& foto, const PictureArea& area = articleArea);

} // namespace amb::articles
