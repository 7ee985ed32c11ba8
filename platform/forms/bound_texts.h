#pragma once
// The text boxes of a form bound to the text fields of the record the form shows and stores:
// one table says which box holds which field, and serves both ways. Binding a box takes its
// MaxLength from the field's width in the record's field table (the file's code page gives one
// byte a character, so the width is in characters) and marks the box with that width, which
// the layout check holds its MaxLength to; a smaller MaxLength the form set stays.
//
//     const forms::BoundTexts<RecCliente> texts{
//         forms::bind<&RecCliente::ragsoc1>(Text2[0]),
//         forms::bind<&RecCliente::indirizzo>(Text2[2])};
//     texts.show(record);   // each box shows its field, trimmed
//     texts.store(record);  // each field takes its box's text

#include "platform/forms/controls.h"
#include "platform/vb/records.h"
#include "platform/vb/strings.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace forms {

template <class R> struct BoundText
{
    TextBox* box;
    std::string R::*member;
};

// `box` stored into a text field of `width` characters: its MaxLength at most that, and marked
// with that width. For a field a record names by its place rather than by a member.
inline void bindWidth(TextBox& box, int width)
{
    if (box.maxLength() == 0 || box.maxLength() > width)
        box.setMaxLength(width);
    box.setStoredWidth(width);
}

// `box` bound to the text field of `member`, `width` characters: its MaxLength at most that.
template <class R> BoundText<R> bind(TextBox& box, std::string R::*member, int width)
{
    bindWidth(box, width);
    return {&box, member};
}

// `box` bound to the text field of `member`; a member that is no text field does not compile.
template <auto member> BoundText<vb::RecordOf<member>> bind(TextBox& box)
{
    constexpr int width = vb::textWidth<member>();
    static_assert(width > 0);
    return bind(box, member, width);
}

// The same for a member a table gives; a member the field table names as no single text is
// a fault of the program, and throws.
template <class R> BoundText<R> bind(TextBox& box, std::string R::*member)
{
    const int width = vb::textWidth(member);
    if (width <= 0)
        throw std::logic_error(box.name() + " is bound to no text field of its record");
    return bind(box, member, width);
}

template <class R> class BoundTexts
{
public:
    BoundTexts() = default;
    BoundTexts(std::initializer_list<BoundText<R>> bound) : bound_(bound) {}
    explicit BoundTexts(std::vector<BoundText<R>> bound) : bound_(std::move(bound)) {}

    // Each box shows its field without the blanks that pad it.
    void show(const R& record) const
    {
        for (const BoundText<R>& b : bound_)
            b.box->setText(vb::trim(record.*b.member));
    }
    // Each field takes its box's text as it stands.
    void store(R& record) const
    {
        for (const BoundText<R>& b : bound_)
            record.*b.member = b.box->text();
    }

private:
    std::vector<BoundText<R>> bound_;
};

} // namespace forms
