#pragma once
// "Verifica utilizzi": the products whose composition sheet names the article handed over by
// the product form, one row a sheet in sheet order with the quantity of the first line that
// names it; one level deep. Printed or as "verificautilizzi.pdf".

#include "common/records/article.h"
#include "common/report/report_window.h"

namespace ambpro {

class Program;

class Ambprov : public amb::report::ReportWindow
{
public:
    Ambprov(Program& program, const amb::report::ReportContext& context);

    void elabora() override;

private:
    PrintSpec printSpec() const override;
    void Form_Load();
    std::string articleText() const;

    Program& program_;
    amb::records::RecArticolo articolo_; // the article under check, as read at load
};

} // namespace ambpro
