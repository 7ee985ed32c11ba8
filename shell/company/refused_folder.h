#pragma once
// How the company windows say that a folder of a copy did not open: a link refused in its place
// (archives::openOwnFolder) with linkedFolderText and what was not done ("copia non eseguita"),
// any other failure with the file error naming the folder.

#include "platform/forms/forms.h"
#include "platform/vb/error.h"
#include "platform/vb/open_folder.h"

#include <string>

namespace amb::company {

// Says why `folder` did not open (`err` holds its failure, which this takes): a link refused,
// "La cartella <path> è un collegamento simbolico, non una cartella vera e propria" + `outcome`
// (": ripristino non eseguito."), or the file error. False, for a caller that stops.
bool sayFolderNotOpened(forms::Application& app, vb::Err& err, const vb::OpenFolder& folder,
                        const std::string& outcome);

} // namespace amb::company
