#pragma once
// The two sides of the collection and payment code: collections of issued invoices from
// customers and payments of received invoices to suppliers. The code is one; the archives,
// accounts, sides of the journal rows and texts differ by side.

namespace amb::payments {

enum class Side {
    Collections, // issued invoices, customers
    Payments,    // received invoices, suppliers
};

} // namespace amb::payments
