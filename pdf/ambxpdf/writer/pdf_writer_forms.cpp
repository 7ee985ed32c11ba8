// Interactive form fields with their events, and document events.

#include "pdf/ambxpdf/writer/pdf_writer_private.h"

namespace pdf {

void PdfWriter::AddField(std::string_view FieldName, int32_t FieldType, float X, float Y,
                         float xDim, float YDim, std::string_view Value, std::string_view Param,
                         std::string_view Tooltip, int32_t Options)
{
    Impl& s = *d;
    float k = s.scaleFactor;
    float x = X * k, y = s.pageHeight - Y * k;
    FieldEntry f;

    int annotFlags = ((Options & 1) ? 2 : 0) + ((Options & 2) ? 0 : 4);
    int32_t fieldFlags = 0;
    struct FlagBit
    {
        int32_t option, flag, level;
    };
    static constexpr FlagBit bits[] = {
        {8, 1, 0},           {16, 4096, 0},           {32, 8192, 0},
        {128, 2097152, 0},   {256, 4194304, 1},       {512, 8388608, 1},
        {1024, 16777216, 2},
    };
    for (const FlagBit& b : bits) {
        if (Options & b.option) {
            fieldFlags += b.flag;
            if (b.level)
                s.zzNeedVersion(b.level);
        }
    }

    std::string widget = "<< /Type /Annot /Subtype /Widget " + std::string(1, CR) + " /Rect [ " +
                         Impl::zzNum(x) + " " + Impl::zzNum(y) + " " + Impl::zzNum(x + xDim * k) +
                         " " + Impl::zzNum(y - YDim * k) + "]";
    if (annotFlags != 0)
        widget += " /F " + std::to_string(annotFlags) + " ";

    std::string background, borderPart, rotation;
    if (Impl::isHashColour(s.fillColor) && !(Options & 4))
        background = " /BG [ " + Impl::zzHexColor(s.fillColor) + " ] ";
    if (Impl::isHashColour(s.lineColor) && !(Options & 16384)) {
        std::string width = (Options & 32768) ? "2 " : (Options & 65536) ? "3 " : "1 ";
        std::string style = (Options & 131072)   ? "/S /D /D [ 1 1 ]"
                            : (Options & 524288) ? "/S /I"
                            : (Options & 262144) ? "/S /B"
                            : (Options & 1048576) ? "/S /U"
                                                  : "/S /S";
        widget += CR + std::string("/BS << /Type /Border /W ") + width + style + ">>";
        borderPart = " /BC [ " + Impl::zzHexColor(s.lineColor) + " ] ";
    }
    if (Options & 67108864)
        rotation = "/R 90 ";
    else if (Options & 134217728)
        rotation = "/R 180 ";
    else if (Options & 268435456)
        rotation = "/R 270 ";
    f.lookText = borderPart + background + rotation;

    int paramNumber = roundHalfEven(leadingNumber(Param));
    std::string value = toBytes(Value);
    bool ticked = upperAscii(value) == "TRUE";
    auto buttonPart = [&] {
        widget += " /FT /Btn /Ff " + std::to_string(fieldFlags);
        widget += ticked ? " /V /S#EC /DV /S#EC " : " ";
    };
    switch (FieldType) {
    case 0:
        widget += " /FT /Tx /Ff " + std::to_string(fieldFlags) + " ";
        if (Options & 2048)
            widget += CR + std::string("/Q 2 ");
        else if (Options & 4096)
            widget += CR + std::string("/Q 1 ");
        if (paramNumber > 0)
            widget += " /MaxLen " + std::to_string(paramNumber) + " ";
        f.valueText = value;
        break;
    case 1:
        f.captionText = (Options & 4194304)    ? "5"
                        : (Options & 8388608)  ? "F"
                        : (Options & 2097152)  ? "l"
                        : (Options & 16777216) ? "H"
                        : (Options & 33554432) ? "n"
                                               : "4";
        buttonPart();
        break;
    case 4:
        fieldFlags += 49152;
        f.captionText = "l";
        buttonPart();
        break;
    case 2:
    case 3:
        if (FieldType == 3)
            fieldFlags += 131072;
        widget += " /FT /Ch /Ff " + std::to_string(fieldFlags) + " ";
        f.valueText = value;
        if (paramNumber >= 1)
            f.selectedIndex = paramNumber;
        break;
    case 5:
        widget += " /FT /Btn /Ff " + std::to_string(fieldFlags + 65536);
        f.captionText = value;
        if (!Param.empty()) {
            int32_t js = s.zzWriteDict(toBytes(Param));
            f.actionText = " /A << /S /JavaScript /JS " + std::to_string(js) + " 0 R >> ";
        }
        break;
    default: break;
    }
    f.fieldName = toBytes(FieldName);
    f.widgetText = widget;
    f.tooltipText = toBytes(Tooltip);
    f.fieldKind = FieldType;
    std::string textOperands = Impl::isHashColour(s.textColor) ? Impl::zzHexColor(s.textColor)
                                                               : std::string("0 0 0");
    f.appearanceText = "/" + s.currentFontName + " " +
                       ((Options & 8192) ? std::string("0") : Impl::zzNum(s.fontSize)) + " Tf " +
                       textOperands + " rg ";
    s.pageFields.push_back(f);
}

void PdfWriter::OnFieldEvent(int32_t OnEvent, std::string_view FieldName, std::string_view Action)
{
    Impl& s = *d;
    if (Action.empty() || s.pageFields.empty())
        return;
    int32_t js = s.zzWriteDict(toBytes(Action));
    std::string action = "<< /S /JavaScript /JS " + std::to_string(js) + " 0 R >> ";
    static const char* entries[] = {" /A ",  " /D ", " /E ", " /X ", " /Fo ",
                                    " /Bl ", " /K ", " /V ", " /C ", " /F "};
    std::string name = toBytes(FieldName);
    for (auto it = s.pageFields.rbegin(); it != s.pageFields.rend(); ++it) {
        FieldEntry& f = *it;
        bool match = f.fieldName == name || f.fieldName.rfind(name + ".", 0) == 0;
        if (!match)
            continue;
        if (OnEvent == 0) {
            f.actionText = std::string(" /A ") + action;
        } else if (OnEvent >= 1 && OnEvent <= 9) {
            f.eventText += std::string(entries[OnEvent]) + action;
            if (OnEvent == 8)
                f.inCalcOrder = true;
        }
    }
}

void PdfWriter::Impl::writePageFields(int32_t pageObject)
{
    for (const FieldEntry& f : pageFields) {
        int32_t n = zzNewObj();
        std::string closing = " /DA " + zzPdfString(f.appearanceText) + " /T " +
                              zzPdfString(f.fieldName);
        if (!f.tooltipText.empty())
            closing += " /TU " + zzPdfString(f.tooltipText);
        switch (f.fieldKind) {
        case 0: {
            std::string v = zzPdfString(f.valueText);
            closing += " /MK <<" + f.lookText + ">> " + CR + " /V " + v + " /DV " + v + " ";
            break;
        }
        case 2:
        case 3: {
            closing += " /MK <<" + f.lookText + ">> /Opt [ ";
            std::vector<std::string> options = zzSplit(f.valueText, "|");
            for (const std::string& o : options)
                closing += zzPdfString(o);
            closing += " ] ";
            // A selected number beyond the options selects nothing.
            if (f.selectedIndex >= 1 && static_cast<size_t>(f.selectedIndex) <= options.size()) {
                std::string o = zzPdfString(options[static_cast<size_t>(f.selectedIndex) - 1]);
                closing += " /DV " + o + " /V " + o;
            }
            break;
        }
        case 1:
        case 4:
        case 5:
            closing += " /MK << /CA " + zzPdfString(f.captionText) + " " + f.lookText + ">> ";
            break;
        default: break;
        }
        if (!f.eventText.empty()) {
            closing += " /AA << " + f.eventText + " >> ";
            if (f.inCalcOrder)
                calcOrder += std::to_string(n) + " 0 R ";
        }
        closing += f.actionText;
        zzOut(f.widgetText + closing + " /P " + std::to_string(pageObject) + " 0 R >>");
        zzEndObj();
        acroFields += std::to_string(n) + " 0 R ";
        if (!inObject)
            pageAnnots += std::to_string(n) + " 0 R ";
    }
}

void PdfWriter::OnDocEvent(int32_t EventType, std::string_view Script, bool ResetScript)
{
    Impl& s = *d;
    std::string* targets[] = {&s.jsPageOpen,  &s.jsPageClose, &s.jsDocOpen,
                              &s.jsWillClose, &s.jsWillPrint, &s.jsWillSave,
                              &s.jsDidPrint,  &s.jsDidSave,   &s.jsGlobal};
    if (EventType < 0 || EventType > 8)
        return;
    std::string& target = *targets[EventType];
    std::string script = toBytes(Script);
    if (ResetScript)
        target = script;
    else
        target += script;
    if (EventType >= 3 && EventType <= 7)
        s.zzNeedVersion(1);
}

}  // namespace pdf
