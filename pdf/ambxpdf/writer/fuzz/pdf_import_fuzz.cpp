// The imported-PDF reader on arbitrary files: indexing, information, page boxes and copying
// every page must end without a crash or a hang.
#include "pdf/ambxpdf/writer/pdf_import.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class NullSink : public pdf::ImportSink
{
public:
    int newObjectNumber() override { return next_++; }
    void writeObject(int, const std::string&, const pdf::PdfValue&, bool,
                     const std::string&) override
    {
    }

private:
    int next_ = 1;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pdf::ImportedPdf doc =
        pdf::ImportedPdf::fromBytes(std::string(reinterpret_cast<const char*>(data), size));
    (void)doc.info("Title");
    NullSink sink;
    for (int page = 1; page <= doc.pageCount() && page <= 8; ++page) {
        (void)doc.pageBox(page, "MediaBox");
        pdf::ImportedPageForm form;
        (void)doc.copyPage(page, sink, form);
    }
    return 0;
}
