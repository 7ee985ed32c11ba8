/*
 * Reads and writes rich-text documents as whole RTF files, refusing on reading whatever does not
 * begin as RTF.
 */
#include "common/ambnote/rtf_file.h"

#include "platform/vb/files.h"

namespace amb::ambnote {

bool leggiprospetto(const std::string& path, forms::RichText& into)
{
    vb::Err err;
    const std::string bytes = vb::readFile(err, path);
    if (err) {
        err.dismiss("the caller says the template cannot be read, naming it");
        return false;
    }
    // An empty file or plain text ends here, before `into` is touched.
    if (bytes.rfind("{\\rtf", 0) != 0)
        return false;
    into = forms::RichText::fromRtf(bytes);
    return true;
}

bool scriviprospetto(vb::Err& err, const std::string& path, const forms::RichText& document)
{
    return vb::writeFile(err, path, document.toRtf());
}

} // namespace amb::ambnote
