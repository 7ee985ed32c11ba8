/*
 * Fills a Comando from left to right and tells from its recipient whether mail is wanted.
 */
#include "pdf/ambypdf/comando.h"

#include "platform/vb/strings.h"

namespace ambypdf {

Comando splitComando(std::string_view line)
{
    Comando c;
    std::string* fields[] = {&c.mailTextPath, &c.printFilePath, &c.pdfPath};
    for (std::string* field : fields) {
        const std::size_t comma = line.find(',');
        if (comma == std::string_view::npos)
            break;
        *field = std::string(line.substr(0, comma));
        // Each round searches what is left: "a,b,,d" gives a, b, an empty PDF path and d.
        line.remove_prefix(comma + 1);
    }
    c.recipient = std::string(line);
    return c;
}

bool noMail(const std::string& recipient)
{
    return vb::trim(recipient) == "***";
}

} // namespace ambypdf
