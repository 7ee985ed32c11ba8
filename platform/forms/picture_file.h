#pragma once
// The pictures a program shows or prints that files of the shared folder name (the tool bar's
// buttons, the background, an article's picture, a layout's logo): read once through the file
// layer, only from the installation (vb::readNamedFile), and handed on as their bytes, which the
// desktop host draws; with their size read from the header (BMP, JPEG, PNG, GIF), without
// decoding it, what a program needs to place a picture at its own pixel size.
//
//     forms::SharedPictures pictures(app, install);         // one per window
//     if (const auto logo = pictures.read(install.resolve(name)))
//         image.setPicture(logo->picture);                  // logo->size: its pixels

#include "platform/forms/types.h"
#include "platform/vb/error.h"
#include "platform/vb/installation.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace forms {

class Application;

struct PixelSize
{
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Gif };
// The format of a picture's bytes, by their first ones.
PictureFormat pictureFormat(std::string_view bytes);
// The picture's size in pixels from its bytes; none for another format or a damaged header.
std::optional<PixelSize> pictureSize(std::string_view bytes);

// A picture read, its bytes in `picture`, and its size.
struct PictureRead
{
    Picture picture;
    PixelSize size;
};
// The picture at `path` read through vb::readNamedFile, named by `path` and `themeIcon`: none, the
// failure in `err`, when it cannot be read (outside the installation, a link, too large,
// missing); none, nothing in `err`, when it is no picture of the four formats.
std::optional<PictureRead> readPictureFile(vb::Err& err, const vb::Installation& install,
                                           const std::string& path, std::string themeIcon = {});

// The pictures of one window, read as readPictureFile reads them. A picture that is there and
// cannot be read is said to the person naming it, the first time the window meets it, and left
// out; a missing one is left out without a word, as a picture never put there.
class SharedPictures
{
public:
    SharedPictures(Application& app, const vb::Installation& install);
    std::optional<PictureRead> read(const std::string& path, std::string themeIcon = {});
    const vb::Installation& install() const { return *install_; }

private:
    Application* app_;
    const vb::Installation* install_;
    std::set<std::string> said_;
};

// Twips a screen pixel stands for when a picture is placed at its own size.
inline constexpr int twipsPerPicturePixel = 15;

} // namespace forms
