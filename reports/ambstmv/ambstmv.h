#pragma once
// The main window of the sold-goods analysis: the period `text1`(0) / (1) and the filters of
// the shared window. A sale is an unload a sales document wrote (`progressivi` 1), not
// cancelled, dated within the period; its value is its quantity times its unit price, a
// credit note's quantity being negative. The sums of one fill are made in the work file
// `ambrelo.tmp`, held locked from their reset to their reading (analisivenduto.pdf).

#include "common/records/movement.h"
#include "common/reportprogram/sold_goods.h"

#include <array>
#include <span>
#include <string>

namespace ambstmv {

class Program;

// Whether movement `m` is a sale of the period `from` .. `to` ("yyyymmdd", both included).
bool venditaDelPeriodo(const amb::records::RecMovMag& m, const std::string& from,
                       const std::string& to);

class Ambstmv : public amb::reportprogram::SoldGoodsWindow
{
public:
    explicit Ambstmv(Program& program);

    forms::Label Label1{*this, "Label1", {240, 6840, 1000, 255}, nullptr, "Dalla data"};
    forms::Label Label2{*this, "Label2", {240, 7140, 1000, 255}, nullptr, "Alla data"};
    forms::ControlArray<forms::DatePicker> text1{
        *this, "text1", 2, [](int i) {
            return forms::Rect{1320, 6780 + i * 300, 1515, 285};
        }};

    // Fills the grid (button 4, the start).
    void elaboravenduto();
    void elabora() override { elaboravenduto(); }

protected:
    std::span<forms::DatePicker* const> date() override;

private:
    std::array<forms::DatePicker*, 2> date_{};
};

} // namespace ambstmv
