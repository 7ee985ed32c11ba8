#pragma once
// Folder listings kept while a window reads its files.
//
//     {
//         vb::KeptListings kept;   // the company folder is listed once for the lot
//         heading = readHeading(install.companyFile(company, "ambrelo.int"));
//         layout = readLayout(install.companyFile(company, "ambrelo.lyv"));
//     }
//
// A name that is not in its folder as given is looked for among the folder's entries without
// regard to case, which lists the folder. While a KeptListings lives on a thread, each folder
// that thread lists so is listed once and its entries are matched from then on: a window that
// looks for several files of one folder, often none of them there (settings and layouts that
// were never written), reads one listing instead of one a file. A name there as given is still
// looked up each time. Only reads belong inside one: a file made there meanwhile under another
// case would not be seen. forgetKeptListings() drops them (before the person is asked
// anything, who may change the folder meanwhile); the next lookup lists again.

namespace vb {

class KeptListings
{
public:
    KeptListings();
    ~KeptListings();
    KeptListings(const KeptListings&) = delete;
    KeptListings& operator=(const KeptListings&) = delete;
};

void forgetKeptListings();

} // namespace vb
