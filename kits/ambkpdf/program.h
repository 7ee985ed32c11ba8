#pragma once
// The PDF documents kit: the company's PDF settings `ambrelo.pdf`, the folder that receives the
// PDF copies of each document kind and of the reports, the background PDF of each document
// kind, and the address that receives a copy of every mailed document.
//
// Windows:
//   ambkpdf  "Kit documenti PDF": the nine rows, the copy address and the copy box; the folder
//            selection panel `pan` over them while a folder is chosen.

#include "common/program/skeleton.h"

#include <string>

namespace ambkpdf {

class Ambkpdf;

class Program : public amb::program::Skeleton<amb::program::NoFiles>
{
public:
    // `arguments`: the launch text after the program path (token and company).
    Program(forms::Host& host, vb::Installation install, std::string arguments);

    Ambkpdf& ambkpdf() { return *ambkpdf_; }

private:
    Ambkpdf* ambkpdf_ = nullptr;
};

} // namespace ambkpdf
