#pragma once
// The files that files of the shared folder name, read by a program to show or to put into what
// it makes: a layout's logo in the print description, a button of the tool bar (`ambrelo.btt`),
// the own background (`ambrelo.bgr`), an article's picture, the background page of a PDF.
// Whoever can write the shared folder writes those names, and what is read goes into a PDF that
// is mailed on, or onto the screen: so such a file is read only from the installation, never
// from a person's own files that a name or a link points at.
//
//     vb::Err err;
//     const std::string logo = vb::readNamedFile(err, install, install.resolve(name));
//     if (err) ...                  // outside the installation, a link, too large, missing
//
// Their readers take the bytes read so (the desktop host, the PDF writers), never the name.

#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/installation.h"

#include <string>

namespace vb {

// The description of a file refused for lying outside the installation.
inline constexpr const char* namedFileOutside =
    "File fuori dalle cartelle dell'installazione, non letto";

// The bytes of the file at `path`, read whole within `limit` (a picture's bound unless the
// caller states one): only below a folder the program holds (vb::HeldFolder: the installation's,
// or a folder the person chose at this desk that the program holds), through it, or below the
// installation's root, down from the root one name at a time; no link followed at any name on the
// way nor at the file, only an ordinary file read, as readFile reads. A file elsewhere (a path of
// the person's own, a name that climbs out with "..") is refused, nothing opened: PathFileAccess
// naming it, described as namedFileOutside. Any other failure as readFile records it
// (FileNotFound for a missing file).
std::string readNamedFile(Err& err, const Installation& install, const std::string& path,
                          long long limit = pictureLimit);

} // namespace vb
