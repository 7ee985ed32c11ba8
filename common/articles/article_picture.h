#pragma once
// An article's picture in its area of a window: the file named by the article's `foto`, read
// only from the installation, its size from its header (BMP, JPEG, PNG, GIF), shown at
// its own size (15 twips a pixel) when it fits, else scaled down keeping its proportions, and
// centred. The article master's area is 4155 x 1695 twips at 60, 180 of its frame; the
// warehouse movement form's is 3555 twips wide.
//
//     amb::articles::visfoto(picture1, pictures_, article.foto);  // the article master's area
//     auto at = amb::articles::placePicture(2000, 1000, amb::articles::articleArea);

#include "platform/forms/controls.h"
#include "platform/forms/picture_file.h"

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

// Shows the picture of `foto` (filtered of control characters, trimmed, a path of the programs
// mapped onto the installation) in `image`, placed in `area`, as `pictures` reads it (only from
// the installation: forms::SharedPictures, which says one that cannot be read); an empty path
// or a file that cannot be shown hides the image and clears it.
void visfoto(forms::Image& image, forms::SharedPictures& pictures, const std::string& foto,
             const PictureArea& area = articleArea);

} // namespace amb::articles
