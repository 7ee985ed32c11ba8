/*
 * Cuts the text at its first three commas, then divides what remains into recipient and optional
 * background path.
 */
#include "pdf/ambxpdf/program/comandopdf.h"

#include "platform/vb/strings.h"

namespace ambxpdf {

ComandoPdf splitComandoPdf(std::string_view text)
{
    ComandoPdf c;
    std::string_view rest = text;
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = rest.find(',');
        // Fields already cut are dropped: "a,b" gives empty strings and complete false.
        if (comma == std::string_view::npos)
            return c;
        fields[i] = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
    }
    c.complete = true;
    c.emailTextPath = std::string(fields[0]);
    c.printFilePath = vb::trim(fields[1]);
    c.pdfPath = vb::trim(fields[2]);
    const std::size_t comma = rest.find(',');
    // From "x,y,z,***,a,b.pdf" the recipient is "***" and the background "a,b.pdf".
    if (comma == std::string_view::npos) {
        c.recipient = vb::trim(rest);
    } else {
        c.recipient = vb::trim(rest.substr(0, comma));
        c.backgroundPath = vb::trim(rest.substr(comma + 1));
    }
    return c;
}

} // namespace ambxpdf
