/*
 * Sizes and centres a picture inside a rectangle, then shows it in an image control. visfoto
 * cleans the path and reads the picture, converts its pixels to twips and hands them to
 * placePicture, which does only arithmetic. Without a readable picture the control is hidden,
 * emptied and given the whole area again.
 */
#include "common/articles/article_picture.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::articles {

PicturePlace placePicture(double w, double h, const PictureArea& area)
{
    PicturePlace at;
    if (w > area.width || h > area.height) {
        const double rw = w / area.width;
        const double rh = h / area.height;
        // The larger ratio brings both sides inside the area: 8310 x 1695 in articleArea gives
        // ratios 2 and 1, so it becomes 4155 x 847.5.
        const double r = rw > rh ? rw : rh;
        w /= r;
        h /= r;
        at.stretch = true;
    }
    at.width = w;
    at.height = h;
    // Flooring comes before halving, so a half can remain: a height of 847.5 in 1695 gives 847 / 2
    // + 180 = 603.5.
    at.left = std::floor(area.width - w) / 2 + area.left;
    at.top = std::floor(area.height - h) / 2 + area.top;
    return at;
}

void visfoto(forms::Image& image, forms::SharedPictures& pictures, const std::string& foto,
             const PictureArea& area)
{
    const std::string name = docedit::filtratesto(vb::trim(foto));
    auto hide = [&] {
        image.setVisible(false);
        image.setPicture({});
        image.setStretch(false);
        image.move(int(area.left), int(area.top), int(area.width), int(area.height));
    };
    const std::optional<forms::PictureRead> read =
        name.empty() ? std::nullopt : pictures.read(pictures.install().resolve(name));
    if (!read) {
        hide();
        return;
    }
    const PicturePlace at =
        placePicture(double(read->size.width) * forms::twipsPerPicturePixel,
                     double(read->size.height) * forms::twipsPerPicturePixel, area);
    image.setStretch(at.stretch);
    image.setPicture(read->picture);
    image.move(int(at.left), int(at.top), int(at.width), int(at.height));
    image.setVisible(true);
}

} // namespace amb::articles
