/*
 * Checks that a supplier record is appended to the customer archive as a new customer, using the
 * counters, customer and index files of a test installation. The fixture seeds the customer count
 * in slot 1 of ambrelo.tot and reads the same slot back after the copy. One test follows a
 * successful append through the three files, the other checks the two refusals.
 */
#include "common/masters/customer_copy.h"

#include "common/records/counters.h"
#include "common/records/name_index.h"
#include "platform/testing/fixture.h"
#include "platform/vb/strings.h"

#include <gtest/gtest.h>

namespace {

using amb::masters::appendCustomerFromSupplier;
using amb::masters::CustomerCopyStatus;
using amb::records::RecCliente;
using amb::records::RecContatore;
using amb::records::RecFornitore;
using amb::records::RecIndice;

class CustomerCopyTest : public ambtest::InstallationTest
{
protected:
    void setCustomers(int16_t count)
    {
        RecContatore slot;
        slot.count = count;
        writeRecord("ambrelo.tot", 1, slot);
    }
    RecContatore customersSlot() const { return readRecord<RecContatore>("ambrelo.tot", 1); }
    amb::masters::CustomerCopy copy(const RecFornitore& s)
    {
        // Opened on each call, so a test that copies twice opens the same CountersFile again after
        // the slot has been rewritten.
        tot.open(companyFile("ambrelo.tot"));
        return appendCustomerFromSupplier(err, tot, install(), 0, s);
    }
    vb::Err err;
    amb::archives::CountersFile tot{err};
};

TEST_F(CustomerCopyTest, AppendsAfterTheCountWithAnUpperCaseKey)
{
    setCustomers(3);
    RecFornitore s;
    s.nome = "Verdi Forniture";
    s.pagamento = "7";
    const auto done = copy(s);
    ASSERT_TRUE(done);
    // A count of 3 means records 1 to 3 are taken. The copy goes to record 4, and that number is
    // also the new count and the place of the index entry.
    EXPECT_EQ(done.numero, 4);
    EXPECT_EQ(customersSlot().count, 4);
    EXPECT_EQ(customersSlot().changed, 1);
    const RecCliente c = readRecord<RecCliente>("ambrelo.cli", 4);
    EXPECT_EQ(vb::trim(c.ragsoc1), "Verdi Forniture");
    // The supplier holds this field as text and the customer as a number: "7" arrives as 7.
    EXPECT_EQ(c.pagamento, 7);
    const RecIndice key = readRecord<RecIndice>("ambrelo.src", 4);
    EXPECT_EQ(vb::trim(key.chiave), "VERDI FORNITURE");
    EXPECT_EQ(key.numrec, 4);
}

TEST_F(CustomerCopyTest, DeletedSupplierOrFullArchiveWritesNothing)
{
    RecFornitore gone;
    gone.nome = vb::chr(255) + "ALFA";
    gone.eliminato = 1;
    setCustomers(0);
    EXPECT_EQ(copy(gone).status, CustomerCopyStatus::SupplierDeleted);
    EXPECT_EQ(customersSlot().count, 0);
    // The customer file may be missing or present with no bytes; either way no customer was
    // written.
    EXPECT_FALSE(exists(companyFile("ambrelo.cli")) &&
                 !readBytes(companyFile("ambrelo.cli")).empty());

    // 32767 is the largest value of an int16_t, the type setCustomers takes, so one more customer
    // could not be counted.
    setCustomers(32767);
    RecFornitore s;
    s.nome = "BETA";
    EXPECT_EQ(copy(s).status, CustomerCopyStatus::ArchiveFull);
    EXPECT_EQ(customersSlot().count, 32767);
    EXPECT_EQ(customersSlot().changed, 0);
}

} // namespace
