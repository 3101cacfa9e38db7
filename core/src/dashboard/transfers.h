#pragma once
// Money moved between the household's own accounts: a debit on one account and a credit of the
// same amount on another within three days. Both halves are left out of the bank flow.
#include <vector>

#include "dashboard/records.h"

namespace coffrely::dashboard {

// One flag per transaction position: true when that transaction is half of a detected transfer.
// Debits are taken oldest first; each takes the nearest unpaired credit of another account with
// the same amount to the paisa, the earliest listed one among equally near ones.
std::vector<bool> TransferPairs(const std::vector<Txn>& transactions, const std::vector<Account>& accounts);

}  // namespace coffrely::dashboard
